/*
 * Adds the clock command to a table. Without an argument it answers the wall clock's local time;
 * with one it first shifts the clock by that many seconds, so the answer already shows the move.
 */
#include "app/ClockCommands.h"

#include <chrono>
#include <cmath>

#include "app/CommandTable.h"
#include "app/DriverCommand.h"
#include "app/DriverContext.h"
#include "app/DriverWallClock.h"
#include "economy/LocalTimeText.h"
#include "platform/scene/Engine.h"

namespace longshot {
namespace {

// About 300 years either way: past that the date has no saved form.
constexpr double kLongestMove = 1e10;

CommandAnswer Clock(DriverContext& context, const DriverCommand& command) {
    WallClock& wall = context.engine().wallClock();
    if (command.argCount() == 1) {
        // Only a DriverWallClock has a Move, so any other clock fails here before the argument's
        // spelling is judged.
        auto* movable = dynamic_cast<DriverWallClock*>(&wall);
        const std::string& text = command.arg(0);
        const auto seconds = command.NumberArg(0);
        if (movable == nullptr) {
            return CommandAnswer::Failed("this run's wall clock cannot be moved");
        }
        // The sign is required: +90 passes, 90 does not. +1.5 differs from its floor 1, NaN equals
        // nothing, and infinity exceeds the bound, which also keeps the cast below in range.
        if ((text.front() != '+' && text.front() != '-') || !seconds ||
            *seconds != std::floor(*seconds) || std::fabs(*seconds) > kLongestMove) {
            return CommandAnswer::Failed(CommandAnswer::Quoted(text) +
                                         " is not +SECONDS or -SECONDS");
        }
        movable->Move(std::chrono::seconds(static_cast<long long>(*seconds)));
    }
    return CommandAnswer::Value(LocalTimeText::Format(wall.Now()));
}

}  // namespace

void RegisterClockCommands(CommandTable& table) {
    table.Register({"clock", "[+SECONDS|-SECONDS]", 0, 1, &Clock, "reads or moves the wall clock"});
}

}  // namespace longshot
