/*
 * Answers help from the same table that dispatches the commands, reached through the
 * DriverContext, so a newly registered command is listed without a change here. With no argument
 * it joins all usages; with a name it looks up that one entry.
 */
#include "app/HelpCommands.h"

#include <string>

#include "app/CommandTable.h"
#include "app/DriverCommand.h"
#include "app/DriverContext.h"

namespace longshot {
namespace {

// Answers stay one line, so the list of usages is joined by "; ".
std::string AllUsages(const CommandTable& commands) {
    std::string text;
    for (const CommandEntry* entry : commands.Entries()) {
        // Empty text marks the first entry, so two usages A and B give "A; B" with no leading
        // separator.
        text += (text.empty() ? "" : "; ") + CommandTable::UsageOf(*entry);
    }
    return text;
}

CommandAnswer Help(DriverContext& context, const DriverCommand& command) {
    const CommandTable* commands = context.commands();
    if (commands == nullptr) {
        return CommandAnswer::Failed("this run has no command table");
    }
    if (command.argCount() == 0) {
        return CommandAnswer::Value(AllUsages(*commands));
    }
    const CommandEntry* entry = commands->Find(command.arg(0));
    if (entry == nullptr) {
        return CommandAnswer::Failed("unknown command " + CommandAnswer::Quoted(command.arg(0)));
    }
    std::string text = CommandTable::UsageOf(*entry);
    // An entry without a summary answers with its bare usage, leaving no dangling colon.
    if (!entry->summary.empty()) {
        text += ": " + std::string(entry->summary);
    }
    return CommandAnswer::Value(text);
}

}  // namespace

void RegisterHelpCommands(CommandTable& table) {
    table.Register({"help", "[COMMAND]", 0, 1, &Help,
                    "every command's usage, or one command's usage and what it does"});
}

}  // namespace longshot
