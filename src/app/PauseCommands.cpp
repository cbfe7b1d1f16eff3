/*
 * Driver commands that pause and resume the application and read or set the scale of game time.
 * The pause state is kept by the driver context and the scale by the engine's Time, so neither
 * changes the other here.
 */
#include "app/PauseCommands.h"

#include "app/CommandTable.h"
#include "app/DriverCommand.h"
#include "app/DriverContext.h"
#include "platform/scene/Engine.h"

namespace longshot {
namespace {

// Past this a single frame jumps minutes of game time, which no test or player needs.
constexpr double kLargestTimeScale = 100;

// Refuses when already paused, so a repeated command does not reach SetApplicationPaused a second
// time; Resume mirrors this.
CommandAnswer Pause(DriverContext& context, const DriverCommand& /*command*/) {
    if (context.applicationPaused()) {
        return CommandAnswer::Failed("the game is paused already");
    }
    context.SetApplicationPaused(true);
    return CommandAnswer::Done("paused");
}

CommandAnswer Resume(DriverContext& context, const DriverCommand& /*command*/) {
    if (!context.applicationPaused()) {
        return CommandAnswer::Failed("the game is not paused");
    }
    context.SetApplicationPaused(false);
    return CommandAnswer::Done("resumed");
}

// Without an argument it only reads. After a write it answers with the scale read back from Time,
// not the text that was typed.
CommandAnswer TimeScale(DriverContext& context, const DriverCommand& command) {
    Time& time = context.engine().time();
    if (command.argCount() == 1) {
        const auto scale = command.NumberArg(0);
        // Both ends are allowed: 0 and 100 pass, -1 and 100.5 are refused and the old scale stays.
        if (!scale || *scale < 0 || *scale > kLargestTimeScale) {
            return CommandAnswer::Failed(CommandAnswer::Quoted(command.arg(0)) +
                                         " is not a time scale from 0 to " +
                                         CommandAnswer::FormatNumber(kLargestTimeScale));
        }
        time.SetTimeScale(static_cast<float>(*scale));
    }
    return CommandAnswer::Value(CommandAnswer::FormatNumber(time.timeScale()));
}

}  // namespace

void RegisterPauseCommands(CommandTable& table) {
    table.Register({"pause", "", 0, 0, &Pause, "sends the game to the background"});
    table.Register({"resume", "", 0, 0, &Resume, "brings the game back from the background"});
    table.Register({"timescale", "[VALUE]", 0, 1, &TimeScale,
                    "reads or sets the game-time scale (0 stops game time)"});
}

}  // namespace longshot
