/*
 * Translates text commands into calls on the engine's Input. Each handler checks the arguments it
 * has to convert and touches Input only when they all hold, so a refused command changes no input.
 * No frame runs here: a script has to follow up with a command that lets time pass before the game
 * can react.
 */
#include "app/InputCommands.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/CommandTable.h"
#include "app/DriverCommand.h"
#include "app/DriverContext.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace longshot {
namespace {

// Stationary is left out: fingers become stationary by themselves between frames.
constexpr std::array<std::pair<std::string_view, TouchPhase>, 4> kPhases{{
    {"began", TouchPhase::Began},
    {"moved", TouchPhase::Moved},
    {"ended", TouchPhase::Ended},
    {"cancelled", TouchPhase::Cancelled},
}};

// Matches the whole name, case included: "began" is found, "Began" and "stationary" give nothing.
std::optional<TouchPhase> PhaseNamed(std::string_view name) {
    for (const auto& [phaseName, phase] : kPhases) {
        if (phaseName == name) {
            return phase;
        }
    }
    return std::nullopt;
}

// For "touch began 0 100 200" this queues finger 0 going down at x 100, y 200. A drag takes one
// command per phase, with the same finger number throughout.
CommandAnswer QueueTouch(DriverContext& context, const DriverCommand& command) {
    const auto phase = PhaseNamed(command.arg(0));
    if (!phase) {
        return CommandAnswer::Failed(CommandAnswer::Quoted(command.arg(0)) +
                                     " is not a touch phase (began, moved, ended, cancelled)");
    }
    const auto finger = command.IntArg(1);
    if (!finger) {
        return CommandAnswer::Failed(CommandAnswer::Quoted(command.arg(1)) +
                                     " is not a finger number");
    }
    const auto x = command.FloatArg(2);
    const auto y = command.FloatArg(3);
    // Both coordinates are read before the test, so one bad number quotes the pair: "12 abc" is
    // not a position.
    if (!x || !y) {
        return CommandAnswer::Failed(CommandAnswer::Quoted(command.arg(2) + " " + command.arg(3)) +
                                     " is not a position in pixels");
    }
    context.engine().input().QueueTouch(*phase, *finger, {*x, *y});
    return CommandAnswer::Done();
}

// The number is handed on as given; this handler sets no range for it.
CommandAnswer SetAxis(DriverContext& context, const DriverCommand& command) {
    const auto value = command.FloatArg(1);
    if (!value) {
        return CommandAnswer::Failed(CommandAnswer::Quoted(command.arg(1)) + " is not a number");
    }
    context.engine().input().SetAxis(command.arg(0), *value);
    return CommandAnswer::Done();
}

// The name goes to Input as typed and is not looked up here, so Done means the press was queued,
// not that something responded.
CommandAnswer PressButton(DriverContext& context, const DriverCommand& command) {
    context.engine().input().QueueButtonPress(command.arg(0));
    return CommandAnswer::Done();
}

}  // namespace

void RegisterInputCommands(CommandTable& table) {
    // Four arguments are required because QueueTouch reads positions 0 to 3, for the ended and
    // cancelled phases too.
    table.Register({"touch", "began|moved|ended|cancelled FINGER X Y", 4, 4, &QueueTouch,
                    "queues a touch for the next frame"});
    table.Register({"axis", "NAME VALUE", 2, 2, &SetAxis, "sets an input axis"});
    table.Register(
        {"button", "NAME", 1, 1, &PressButton, "presses an input button for the next frame"});
}

}  // namespace longshot
