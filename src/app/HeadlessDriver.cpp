/*
 * Builds an engine on a hand-driven clock, fills the command table and feeds it parsed input
 * lines. Construction does the whole start-up: engine, logging, commands, the game's components
 * and scenes, then the boot scene, so the first command meets a loaded world. Run and Execute both
 * go through Answer, which dispatches one command, turns exceptions into failed answers and
 * remembers any failure for the exit status. The members depend on each other's declaration order:
 * the settings come first because the engine's callbacks refer to them, and the clock pointer
 * precedes the engine that fills it.
 */
#include "app/HeadlessDriver.h"

#include <exception>
#include <istream>
#include <ostream>
#include <utility>

#include "app/AdCommands.h"
#include "app/AimCommands.h"
#include "app/ClockCommands.h"
#include "app/DriverCommand.h"
#include "app/DriverWallClock.h"
#include "app/FieldCommands.h"
#include "app/FrameCommands.h"
#include "app/HelpCommands.h"
#include "app/InputCommands.h"
#include "app/MissionCommands.h"
#include "app/PauseCommands.h"
#include "app/PrefsCommands.h"
#include "app/SceneCommands.h"
#include "app/ScreenshotCommands.h"
#include "app/SessionCommands.h"
#include "app/WatchCommands.h"
#include "app/WidgetCommands.h"
#include "platform/save/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/AdSettings.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ServiceContext.h"
#include "platform/time/ManualRealClock.h"
#include "platform/time/SystemWallClock.h"
#include "platform/ui/UiInputRouter.h"

namespace longshot {
namespace {

// One player per machine for now; the store keeps one file per profile.
constexpr std::string_view kProfile = "default";

// Accepts steps above 0 and up to 1 second: 0.02 passes, 0 and 1.5 do not. NaN fails the first
// comparison, so it is refused as well.
bool IsUsableStep(double step) {
    return step > 0 && step <= 1;
}

double UsableStep(double step) {
    return IsUsableStep(step) ? step : DriverSettings::kDefaultStep;
}

}  // namespace

// Hands the manual clock back through `clock` as a plain pointer while ownership goes into the
// engine's options, so the pointer must not be used once the engine is gone.
std::unique_ptr<Engine> HeadlessDriver::MakeEngine(const DriverSettings& settings,
                                                   ManualRealClock*& clock) {
    auto manualClock = std::make_unique<ManualRealClock>();
    clock = manualClock.get();
    Engine::Options options;
    options.wallClock = std::make_unique<DriverWallClock>(
        settings.wallClockStart.value_or(SystemWallClock().Now()), *clock);
    // Moving the unique_ptr does not move the clock object, so the address already stored in
    // `clock` stays good.
    options.realClock = std::move(manualClock);
    options.seed = settings.seed;
    options.resources = settings.resources;
    options.lentResources = settings.lentCatalogues;
    if (!settings.dataDir.empty()) {
        // The folder is copied into the callback. Without a data folder openPrefs stays unset and
        // no profile is opened from here.
        options.openPrefs = [dataDir = settings.dataDir](Log& log) {
            return PrefsStore::OpenProfile(dataDir, kProfile, log);
        };
    }
    // Captures `settings` by reference, so the argument must outlive the callback's use. The
    // constructor therefore passes its member settings_, which is destroyed after the engine, and
    // not its own parameter.
    options.openServices = [&settings](const ServiceContext& context) {
        AdSettings ads = AdSettings::Load(context.resources, context.log);
        for (const auto& [key, value] : settings.adOverrides) {
            // A refused override costs a warning and nothing more; the overrides after it are
            // still tried.
            if (const Status applied = ads.ApplyOverride(key, value); !applied) {
                context.log.Warning("Ads setting " + key + " not overridden: " + applied.why());
            }
        }
        std::optional<std::filesystem::path> analyticsDir;
        if (!settings.dataDir.empty()) {
            analyticsDir = settings.dataDir;
        }
        return PlatformServices::Local(context, std::move(ads), analyticsDir);
    };
    return std::make_unique<Engine>(std::move(options));
}

// Static and in need of nothing but a table, so the commands can be listed without starting an
// engine.
void HeadlessDriver::RegisterCommands(CommandTable& table) {
    RegisterFrameCommands(table);
    RegisterSceneCommands(table);
    RegisterWidgetCommands(table);
    RegisterFieldCommands(table);
    RegisterInputCommands(table);
    RegisterSessionCommands(table);
    RegisterPrefsCommands(table);
    RegisterClockCommands(table);
    RegisterAdCommands(table);
    RegisterHelpCommands(table);
    RegisterPauseCommands(table);
    RegisterWatchCommands(table);
    RegisterMissionCommands(table);
    RegisterAimCommands(table);
    RegisterScreenshotCommands(table);
}

HeadlessDriver::HeadlessDriver(DriverSettings settings)
    : settings_(std::move(settings)),
      engine_(MakeEngine(settings_, clock_)),
      context_(*engine_, *clock_, UsableStep(settings_.step), &commands_) {
    engine_->log().ShowDebug(settings_.verbose);
    engine_->log().EchoTo(settings_.logEcho);
    if (!IsUsableStep(settings_.step)) {
        engine_->log().Warning("Frame step " + CommandAnswer::FormatNumber(settings_.step) +
                               " s refused; the driver steps 1/60 s");
    }
    RegisterCommands(commands_);
    engine_->world<UiInputRouter>();  // so touch commands reach the widgets
    // Both callbacks are optional, and both run before the boot scene loads, since that load may
    // need what they register.
    if (settings_.registerComponents) {
        settings_.registerComponents(engine_->components());
    }
    if (settings_.registerScenes) {
        settings_.registerScenes(engine_->scenes());
    }
    if (!settings_.bootScene.empty()) {
        // Logs when the scene is unknown; the commands still run on an empty world.
        engine_->scenes().LoadImmediately(settings_.bootScene);
    }
}

HeadlessDriver::~HeadlessDriver() = default;

int HeadlessDriver::Run(std::istream& in, std::ostream& out,
                        const std::function<void()>& afterEach) {
    std::string line;
    // The quit test comes first, so after a quit no further line is taken from the input.
    while (!quitRequested() && std::getline(in, line)) {
        const auto command = DriverCommand::Parse(line);
        if (!command) {
            // Blank lines and comments get no echo, no answer and no afterEach call.
            continue;
        }
        if (settings_.echoCommands) {
            out << "> " << command->line() << '\n';
        }
        out << Answer(*command) << std::endl;
        if (afterEach) {
            afterEach();
        }
    }
    return exitStatus();
}

// Takes one line without looking at quitRequested; a caller with its own loop has to test that
// itself.
std::optional<std::string> HeadlessDriver::Execute(std::string_view line) {
    const auto command = DriverCommand::Parse(line);
    if (!command) {
        return std::nullopt;
    }
    return Answer(*command);
}

std::string HeadlessDriver::Answer(const DriverCommand& command) {
    CommandAnswer answer = CommandAnswer::Failed("no answer");
    try {
        answer = commands_.Dispatch(context_, command);
    } catch (const std::exception& error) {
        // Whatever went wrong inside the game, the run goes on with the next command.
        answer = CommandAnswer::Failed(std::string("the command broke off: ") + error.what());
    }
    // One failure marks the whole run: later successes do not clear the flag, so exitStatus stays
    // 1.
    if (!answer.ok()) {
        anyCommandFailed_ = true;
    }
    return answer.Line();
}

}  // namespace longshot
