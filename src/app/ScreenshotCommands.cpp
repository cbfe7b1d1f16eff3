/*
 * Driver command that saves the current frame to a named file through the driver context, which
 * does the actual capture.
 */
#include "app/ScreenshotCommands.h"

#include <string>

#include "app/CommandTable.h"
#include "app/DriverCommand.h"
#include "app/DriverContext.h"

namespace longshot {
namespace {

CommandAnswer Screenshot(DriverContext& context, const DriverCommand& command) {
    // The rest of the line, so a path with spaces is one path.
    const std::string file = command.RestFrom(0);
    if (file.empty()) {
        return CommandAnswer::Failed("name the file to save the screenshot in");
    }
    // Photograph gives its own reason when it cannot save, and that reason becomes the answer;
    // "screenshot FILE" is answered only after a successful save.
    if (const Status saved = context.Photograph(file); !saved) {
        return CommandAnswer::Failed(saved.why());
    }
    return CommandAnswer::Done("screenshot " + file);
}

}  // namespace

void RegisterScreenshotCommands(CommandTable& table) {
    table.Register({"screenshot", "FILE", 1, CommandEntry::kRestOfLine, &Screenshot,
                    "saves the window's current frame as a PNG (not headless)"});
}

}  // namespace longshot
