#pragma once

namespace longshot {

class CommandTable;

// tick, frames and wait: the commands that let time pass.
void RegisterFrameCommands(CommandTable& table);

}  // namespace longshot
