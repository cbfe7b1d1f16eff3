#pragma once

namespace longshot {

class CommandTable;

// pause, resume and timescale: the application pause hooks and the game-time scale.
void RegisterPauseCommands(CommandTable& table);

}  // namespace longshot
