/*
 * Turns amounts of time into whole engine frames and runs them through the DriverContext. Amounts
 * in seconds pass through one shared conversion that refuses non-numbers, negatives and anything
 * above the per-command limit, while a plain frame count is checked where it is read. Arguments
 * are judged before the first frame runs, so a refused argument leaves the game where it was.
 */
#include "app/FrameCommands.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/CommandTable.h"
#include "app/DriverCommand.h"
#include "app/DriverContext.h"
#include "platform/Result.h"
#include "platform/scene/Engine.h"

namespace longshot {
namespace {

std::string FrameCount(std::int64_t frames) {
    return std::to_string(frames) + (frames == 1 ? " frame" : " frames");
}

std::string TooLong() {
    return "that is more than " + std::to_string(DriverContext::kMaxFramesPerCommand) +
           " frames for one command";
}

// Seconds as a frame count at the driver's step.
Result<std::int64_t> FramesOfSeconds(const DriverContext& context, const DriverCommand& command,
                                     std::size_t index) {
    const auto seconds = command.NumberArg(index);
    if (!seconds) {
        return Refusal{CommandAnswer::Quoted(command.arg(index)) + " is not a number of seconds"};
    }
    if (*seconds < 0) {
        return Refusal{"seconds must not be negative"};
    }
    // No value here means the amount is above the per-command limit, hence the answer from
    // TooLong.
    const auto frames = context.FramesFor(*seconds);
    if (!frames) {
        return Refusal{TooLong()};
    }
    return *frames;
}

// If the conversion gives 0 frames, std::max raises it to 1 and the answer reads "1 frame".
CommandAnswer Tick(DriverContext& context, const DriverCommand& command) {
    const Result<std::int64_t> frames = FramesOfSeconds(context, command, 0);
    if (!frames) {
        return CommandAnswer::Failed(frames.why());
    }
    // Even a moment shorter than a step moves the game on.
    const std::int64_t count = std::max<std::int64_t>(*frames, 1);
    context.RunFrames(count);
    return CommandAnswer::Done(FrameCount(count));
}

CommandAnswer Frames(DriverContext& context, const DriverCommand& command) {
    const auto count = command.IntArg(0);
    if (!count) {
        return CommandAnswer::Failed(CommandAnswer::Quoted(command.arg(0)) +
                                     " is not a whole number");
    }
    if (*count < 1) {
        return CommandAnswer::Failed("the frame count must be at least 1");
    }
    if (*count > DriverContext::kMaxFramesPerCommand) {
        return CommandAnswer::Failed(TooLong());
    }
    context.RunFrames(*count);
    return CommandAnswer::Done(FrameCount(*count));
}

CommandAnswer Wait(DriverContext& context, const DriverCommand& command) {
    const std::string& name = command.arg(0);
    const Result<std::int64_t> frames = FramesOfSeconds(context, command, 1);
    if (!frames) {
        return CommandAnswer::Failed(frames.why());
    }
    const std::int64_t limit = *frames;
    std::int64_t ran = 0;
    // The lookup comes before each frame, so an object that is already active answers at once with
    // no frame run. With a limit of 3, three frames run and a fourth lookup decides before the
    // command fails.
    while (context.FindActiveObject(name) == nullptr) {
        if (ran == limit) {
            return CommandAnswer::Failed(
                "no active " + CommandAnswer::Quoted(name) + " after " +
                CommandAnswer::FormatNumber(static_cast<double>(ran) * context.step()) + " s");
        }
        context.RunFrame();
        ++ran;
    }
    // Elapsed time is frames run times the step: 30 frames at 1/60 s are half a second.
    return CommandAnswer::Done(
        "after " + CommandAnswer::FormatNumber(static_cast<double>(ran) * context.step()) + " s");
}

}  // namespace

void RegisterFrameCommands(CommandTable& table) {
    // The two numbers match the arguments each handler reads: one for tick and frames, two for
    // wait.
    table.Register({"tick", "SECONDS", 1, 1, &Tick, "runs SECONDS worth of frames, at least one"});
    table.Register({"frames", "N", 1, 1, &Frames, "runs N frames"});
    table.Register({"wait", "NAME SECONDS", 2, 2, &Wait,
                    "runs frames until NAME is active, for SECONDS at most"});
}

}  // namespace longshot
