#pragma once

namespace longshot {

class CommandTable;

// touch, axis and button: raw input queued for the next frame.
void RegisterInputCommands(CommandTable& table);

}  // namespace longshot
