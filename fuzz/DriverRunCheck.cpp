#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "app/AllComponents.h"
#include "app/DriverCommand.h"
#include "app/HeadlessDriver.h"
#include "fuzz/FuzzChecks.h"
#include "menus/FrontScenes.h"

namespace longshot::fuzz {
namespace {

// Long runs of frames teach the fuzzer nothing new and slow it down, so an input gets a frame
// budget and lines asking for more are skipped, as are lines past kMaxLines.
constexpr double kFrameBudget = 1200;
constexpr std::size_t kMaxLines = 64;

DriverSettings FuzzSettings() {
    DriverSettings settings;
    settings.seed = 1;
    // Empty data folder: saved values stay in memory, so nothing is written anywhere.
    settings.wallClockStart =
        std::chrono::local_days{std::chrono::year{2026} / 6 / 1} + std::chrono::hours{12};
    settings.registerComponents = &RegisterAllComponents;
    settings.registerScenes = &RegisterFrontScenes;
    settings.bootScene = std::string(kSplashScene);
    return settings;
}

// Frames a command would run, at most; 0 for commands that run none.
double FramesAskedFor(const DriverCommand& command, double step) {
    const std::string& name = command.name();
    if (name == "frames") {
        return command.NumberArg(0).value_or(0);
    }
    if (name == "tick") {
        return command.NumberArg(0).value_or(0) / step;
    }
    if (name == "wait") {
        return command.NumberArg(1).value_or(0) / step;
    }
    return name == "load" ? 1 : 0;
}

Status CheckAnswer(const std::string& answer, const HeadlessDriver& driver) {
    // An empty line is an answer too: the text of an empty Text.
    if (answer.find_first_of("\r\n") != std::string::npos) {
        return Status::Refused("an answer that is not one line: \"" + answer + "\"");
    }
    if (answer.starts_with("error: ") && !driver.anyCommandFailed()) {
        return Status::Refused("a failed command left the exit status at 0: " + answer);
    }
    return {};
}

}  // namespace

Status CheckDriverRun(std::string_view input) {
    HeadlessDriver driver(FuzzSettings());
    double framesLeft = kFrameBudget;
    std::size_t lines = 0;
    while (!input.empty() && lines++ < kMaxLines && !driver.quitRequested()) {
        const auto end = std::min(input.find('\n'), input.size());
        const std::string_view line = input.substr(0, end);
        input.remove_prefix(std::min(end + 1, input.size()));
        const auto command = DriverCommand::Parse(line);
        const double frames = command ? std::abs(FramesAskedFor(*command, driver.step())) : 0;
        if (frames > framesLeft) {
            continue;
        }
        framesLeft -= frames;
        const auto answer = driver.Execute(line);
        if (answer.has_value() != command.has_value()) {
            return Status::Refused("a line got an answer without a command, or none with one");
        }
        if (answer) {
            if (Status one = CheckAnswer(*answer, driver); !one) {
                return one;
            }
        }
    }
    return {};
}

}  // namespace longshot::fuzz
