#pragma once

namespace longshot {

class CommandTable;

// text, click, slider and input: using the widgets as a player would.
void RegisterWidgetCommands(CommandTable& table);

}  // namespace longshot
