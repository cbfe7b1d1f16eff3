#pragma once

namespace longshot {

class CommandTable;

// clock · clock +SECONDS · clock -SECONDS
void RegisterClockCommands(CommandTable& table);

}  // namespace longshot
