#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/LaunchOptions.h"
#include "platform/time/WallClock.h"

namespace longshot {

class ComponentRegistry;
class SceneLoader;

// How a headless driver sets up its run.
struct DriverSettings {
    std::uint64_t seed = 1;
    // Seconds per frame; outside (0, 1] the driver logs it and uses the default instead.
    double step = LaunchOptions::kDefaultStep;
    // Print each command as "> COMMAND" before its answer.
    bool echoCommands = false;
    // Where the player's profile is saved; empty keeps saved values in memory for the run.
    std::filesystem::path dataDir;
    // The resource folder; empty uses the packaged one.
    std::filesystem::path resources;
    // Where the wall clock starts; it then moves on with the run's real time. Empty: the
    // machine's local date-time at start.
    std::optional<LocalTime> wallClockStart;
    // Overrides of the ads settings ("first.fill" → "never"), applied in order over the
    // packaged resource "ads".
    std::vector<std::pair<std::string, std::string>> adOverrides;
    // Registers the component classes content may create by name.
    std::function<void(ComponentRegistry&)> registerComponents;
    // Registers every scene the run may load; the boot scene is loaded before any command.
    std::function<void(SceneLoader&)> registerScenes;
    std::string bootScene;
    // Where the engine's log lines are echoed as they are written; never the answer stream.
    std::ostream* logEcho = nullptr;
};

}  // namespace longshot
