#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/resources/ResourceLoader.h"
#include "platform/time/WallClock.h"

namespace longshot {

class ComponentRegistry;
class SceneLoader;

// How one run of the game is set up: what the command line asked for, and what the headless
// driver builds the run from. The launcher adds the game's own scenes and components.
struct DriverSettings {
    static constexpr double kDefaultStep = 1.0 / 60.0;

    // Run without a window.
    bool headless = false;
    // The window's size and whether it fills the screen (ignored headless).
    bool fullscreen = false;
    int windowWidth = 1280;
    int windowHeight = 720;
    // Where the driver's commands come from; empty: standard input.
    std::string scriptPath;
    // Check the packaged content and exit instead of running.
    bool checkContent = false;
    // Missions the autoplay bot plays instead of reading commands; 0: no bot.
    int autoplay = 0;

    std::uint64_t seed = 1;
    // Seconds of real time per frame; outside (0, 1] the driver logs it and uses the default.
    double step = kDefaultStep;
    // Print each command as "> COMMAND" before its answer.
    bool echoCommands = false;
    // Show the log's debug lines too, on standard error and in the `log` answer.
    bool verbose = false;
    // Where the player's profile is saved; empty keeps saved values in memory for the run. The
    // command line puts the default data folder here when it names none.
    std::filesystem::path dataDir;
    // The resource folder; empty uses the packaged one.
    std::filesystem::path resources;
    // Catalogues the launcher read already, lent to the run's resource loader.
    LentDocuments lentCatalogues;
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
    // Where the engine's log lines are echoed; never the answer stream.
    std::ostream* logEcho = nullptr;
};

}  // namespace longshot
