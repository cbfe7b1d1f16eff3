#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/time/WallClock.h"

namespace longshot {

// What the command line asked the game to do.
struct LaunchOptions {
    static constexpr double kDefaultStep = 1.0 / 60.0;

    bool headless = false;
    std::string scriptPath;  // empty: commands come from standard input
    std::uint64_t seed = 1;
    double step = kDefaultStep;  // seconds of real time per frame
    bool echo = false;
    std::string dataDir;           // empty: the default data folder
    std::string resourcesDir;      // empty: the packaged resources
    std::optional<LocalTime> now;  // empty: the machine's clock at start
    bool checkContent = false;
    // Overrides of the ads settings, in the order given.
    std::vector<std::pair<std::string, std::string>> adOverrides;
};

}  // namespace longshot
