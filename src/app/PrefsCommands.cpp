/*
 * One driver command that reads, writes or deletes a saved value in the engine's prefs store.
 * Prefs checks the verb and the argument count, then passes the whole command on, so the handlers
 * index its arguments without checking them again. Argument 0 is the verb, 1 the key, 2 the kind
 * and the value starts at 3.
 */
#include "app/PrefsCommands.h"

#include <string>
#include <variant>

#include "app/CommandTable.h"
#include "app/DriverCommand.h"
#include "app/DriverContext.h"
#include "platform/Status.h"
#include "platform/save/PrefsStore.h"
#include "platform/scene/Engine.h"

namespace longshot {
namespace {

// The value as written ("250", "0.5", "Deadeye"), or "(missing)".
std::string Describe(const std::optional<PrefsStore::Value>& value) {
    if (!value) {
        return "(missing)";
    }
    // One overload for each kind the store holds; std::visit stops compiling if a kind is added
    // without one. Floats avoid std::to_string, which would print 0.5 as "0.500000".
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

// Writes the value under the key with the kind the command names.
Status Write(PrefsStore& prefs, const DriverCommand& command) {
    const std::string& key = command.arg(1);
    const std::string& kind = command.arg(2);
    const std::string value = command.RestFrom(3);
    // A number must be the last word: "prefs set KEY int 5 apples" has five arguments, so it is
    // refused although argument 3 alone reads as 5.
    const bool oneWord = command.argCount() == 4;
    if (kind == "int") {
        const auto number = command.IntArg(3);
        if (!number || !oneWord) {
            return Refusal{CommandAnswer::Quoted(value) + " is not an int"};
        }
        prefs.SetInt(key, *number);
    } else if (kind == "float") {
        const auto number = command.FloatArg(3);
        if (!number || !oneWord) {
            return Refusal{CommandAnswer::Quoted(value) + " is not a float"};
        }
        prefs.SetFloat(key, *number);
    } else if (kind == "text") {
        // Text takes the rest of the line, so a value may contain spaces.
        prefs.SetString(key, value);
    } else {
        return Refusal{"the kind must be int, float or text, got " + CommandAnswer::Quoted(kind)};
    }
    return Status::Ok();
}

CommandAnswer Set(DriverContext& context, const DriverCommand& command) {
    PrefsStore& prefs = context.engine().prefs();
    if (const Status written = Write(prefs, command); !written) {
        return CommandAnswer::Failed(written.why());
    }
    // Answers from the store, so the caller sees what was saved and not what was typed.
    return CommandAnswer::Value(Describe(prefs.Get(command.arg(1))));
}

// Does not look whether the key exists; the answer is the same either way.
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
    // Numbers need a fourth argument, the value; text may go without one, so three are enough
    // there.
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
    // The table can only demand two arguments or more, because the right count depends on the
    // verb; Prefs checks the rest.
    table.Register({"prefs", "get|set|delete KEY [KIND VALUE]", 2, CommandEntry::kRestOfLine,
                    &Prefs, "reads, writes or deletes a saved value"});
}

}  // namespace longshot
