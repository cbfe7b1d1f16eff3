#pragma once

namespace longshot {

class CommandTable;

// help: every command's usage, read from the command table itself.
void RegisterHelpCommands(CommandTable& table);

}  // namespace longshot
