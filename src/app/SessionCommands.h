#pragma once

namespace longshot {

class CommandTable;

// log and quit: the run itself.
void RegisterSessionCommands(CommandTable& table);

}  // namespace longshot
