#pragma once

namespace longshot {

class CommandTable;

// screenshot: the current frame as a PNG, where the window's front end can take one.
void RegisterScreenshotCommands(CommandTable& table);

}  // namespace longshot
