#include "app/PrefsCommands.h"

#include <string>
#include <variant>

#include "app/CommandTable.h"
#include "app/DriverCommand.h"
#include "app/DriverContext.h"
#include "platform/save/PrefsStore.h"
#include "platform/scene/Engine.h"

namespace longshot {
namespace {

// The value as written ("250", "0.5", "Deadeye"), or "(missing)".
std::string Describe(const std::optional<PrefsStore::Value>& value) {
    if (!value) {
        return "(missing)";
    }
    struct Visitor {
        std::string operator()(int number) const { return std::to_string(number); }
        std::string operator()(float number) const { return CommandAnswer::FormatNumber(number); }
        std::string operator()(const std::string& text) const { return text; }
    };
    return std::visit(Visitor{}, *value);
}

CommandAnswer Get(DriverContext& context, const DriverCommand& command) {
    return CommandAnswer::Value(Describe(context.engine().prefs().Get(command.arg(1))));
}

CommandAnswer Set(DriverContext& context, const DriverCommand& command) {
    PrefsStore& prefs = context.engine().prefs();
    const std::string& key = command.arg(1);
    const std::string& kind = command.arg(2);
    if (kind == "int") {
        auto number = command.IntArg(3);
        if (!number || command.argCount() != 4) {
            return CommandAnswer::Failed("\"" + command.RestFrom(3) + "\" is not an int");
        }
        prefs.SetInt(key, *number);
    } else if (kind == "float") {
        auto number = command.FloatArg(3);
        if (!number || command.argCount() != 4) {
            return CommandAnswer::Failed("\"" + command.RestFrom(3) + "\" is not a float");
        }
        prefs.SetFloat(key, *number);
    } else if (kind == "text") {
        prefs.SetString(key, command.RestFrom(3));
    } else {
        return CommandAnswer::Failed("the kind must be int, float or text, got \"" + kind + "\"");
    }
    return CommandAnswer::Value(Describe(prefs.Get(key)));
}

CommandAnswer Delete(DriverContext& context, const DriverCommand& command) {
    context.engine().prefs().DeleteKey(command.arg(1));
    return CommandAnswer::Done("deleted " + command.arg(1));
}

CommandAnswer Prefs(DriverContext& context, const DriverCommand& command) {
    const std::string& verb = command.arg(0);
    const std::size_t count = command.argCount();
    if (verb == "get" && count == 2) {
        return Get(context, command);
    }
    if (verb == "set" && (count >= 4 || (count == 3 && command.arg(2) == "text"))) {
        return Set(context, command);
    }
    if (verb == "delete" && count == 2) {
        return Delete(context, command);
    }
    return CommandAnswer::Failed(
        "usage: prefs get KEY | prefs set KEY int|float|text VALUE | prefs delete KEY");
}

}  // namespace

void RegisterPrefsCommands(CommandTable& table) {
    table.Register(
        {"prefs", "get|set|delete KEY [KIND VALUE]", 2, CommandEntry::kRestOfLine, &Prefs});
}

}  // namespace longshot
