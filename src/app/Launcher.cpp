/*
 * Takes the process from its command line to an exit status, with one early return for each thing
 * that can stop it. The checks run in a fixed order: arguments, the optional content check, the
 * script, the catalogues, then the window, and only after those is the engine built. One
 * HeadlessDriver runs the game in every mode; what differs is who feeds it, a desktop front, the
 * autoplay bot or a stream of commands.
 */
#include "app/Launcher.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>
#include <utility>

#include "app/AllComponents.h"
#include "app/AllScenes.h"
#include "app/AutoplayBot.h"
#include "app/CommandLine.h"
#include "app/ContentCheck.h"
#include "app/DesktopFront.h"
#include "app/HeadlessDriver.h"
#include "content/StartCatalogues.h"
#include "menus/FrontScenes.h"
#include "platform/Result.h"
#include "platform/log/Log.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/window/Window.h"

namespace longshot {
namespace {

// The command line's settings with the game's own scenes and components.
DriverSettings GameSettings(DriverSettings settings, std::ostream& logEcho) {
    settings.registerComponents = &RegisterAllComponents;
    settings.registerScenes = &RegisterAllScenes;
    settings.bootScene = std::string(kSplashScene);
    settings.logEcho = &logEcho;
    return settings;
}

// Prints one problem per line and then the count, so a run with two of them ends in "2 problems"
// and returns 1.
int ReportContentCheck(const ContentCheckResult& result, std::ostream& out) {
    for (const auto& problem : result.problems) {
        out << problem << '\n';
    }
    if (result.ok()) {
        out << "content ok\n";
        return 0;
    }
    out << result.problems.size() << (result.problems.size() == 1 ? " problem\n" : " problems\n");
    return 1;
}

// Says why the script cannot be read, so a typo, a folder and a permission each show as such.
Result<std::ifstream> OpenScript(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload reports failure through `error` instead of throwing. Failures other
    // than a missing file fall through to the open below, which then gives the reason.
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return Refusal{"there is no such file"};
    }
    if (status.type() == std::filesystem::file_type::directory) {
        return Refusal{"it is a folder, not a file"};
    }
    // Cleared first so that a value left by an earlier call is not reported as the reason. If the
    // open fails without setting errno, the answer falls back to the permission message.
    errno = 0;
    std::ifstream script(path);
    if (!script.is_open()) {
        const int why = errno != 0 ? errno : EACCES;
        return Refusal{std::generic_category().message(why)};
    }
    return script;
}

Result<std::unique_ptr<Window>> OpenWindow(const DriverSettings& settings, Log& log) {
    Window::Settings window;
    window.width = settings.windowWidth;
    window.height = settings.windowHeight;
    window.fullscreen = settings.fullscreen;
    return Window::Open(window, log);
}

}  // namespace

int Launch(int argc, const char* const* argv, std::istream& in, std::ostream& out,
           std::ostream& err) {
    const CommandLine commandLine = CommandLine::Parse(argc, argv);
    // Not running is not always an error: the message goes to `err` or `out` accordingly, and the
    // parser supplies the exit status.
    if (!commandLine.shouldRun()) {
        (commandLine.messageIsError() ? err : out) << commandLine.message();
        return commandLine.exitStatus();
    }
    const DriverSettings& settings = commandLine.settings();
    Log checkLog;
    const ResourceLoader resources(
        settings.resources.empty() ? ResourceLoader::DefaultRoot() : settings.resources, checkLog);
    // Returns before the script, the window and the engine are touched, so a content check also
    // works on a machine without a display.
    if (settings.checkContent) {
        return ReportContentCheck(CheckContent(resources, &RegisterAllComponents), out);
    }
    // Stays closed when no script is given; the later code tests scriptPath, not this stream, to
    // choose the source of commands.
    std::ifstream script;
    if (!settings.scriptPath.empty()) {
        Result<std::ifstream> opened = OpenScript(settings.scriptPath);
        if (!opened) {
            err << CommandLine::kErrorPrefix << "cannot read the script \"" << settings.scriptPath
                << "\": " << opened.why() << '\n';
            return CommandLine::kUsageError;
        }
        // Moving the stream keeps the file that was just opened, so it is not opened a second time
        // by name.
        script = std::move(opened).value();
    }
    // Half a catalogue would make a broken game; better not to start and say why.
    const StartCatalogues catalogues = StartCatalogues::Read(resources);
    const ContentCheckResult readable = CheckCataloguesReadable(catalogues);
    if (!readable.unreadable.empty()) {
        for (const auto& problem : readable.unreadable) {
            err << CommandLine::kErrorPrefix << "cannot start: " << problem << '\n';
        }
        return kContentError;
    }
    // The window opens before the engine starts, so a machine without a display is told at once.
    std::unique_ptr<Window> window;
    if (!settings.headless) {
        Result<std::unique_ptr<Window>> opened = OpenWindow(settings, checkLog);
        if (!opened) {
            err << CommandLine::kErrorPrefix << "the window could not open (" << opened.why()
                << "); play headless with `longshot --headless` or `bash scripts/play.sh "
                   "--headless`\n";
            return 1;
        }
        window = std::move(opened).value();
    }
    // Works on a copy, leaving `settings` as parsed for the decisions below. The log is echoed to
    // `err`, which keeps `out` for answers.
    DriverSettings game = GameSettings(settings, err);
    // The catalogues read above are lent to the engine. They are declared before the driver and so
    // are destroyed after it; keep that order.
    game.lentCatalogues = catalogues.Lendable();
    HeadlessDriver driver(std::move(game));
    // A window takes precedence over autoplay. The front gets a null script when none was named,
    // and `in` is not passed to it.
    if (window) {
        DesktopFront front(driver, std::move(window));
        return front.Run(settings.scriptPath.empty() ? nullptr : &script, out);
    }
    // Zero means no autoplay. Otherwise the bot works directly on the driver's context and its
    // result becomes the exit status, with no ready banner.
    if (settings.autoplay > 0) {
        return AutoplayBot(driver.context(), out).Play(settings.autoplay);
    }
    // After the start-up log lines, so it is the last thing a player sees before typing.
    err << kReadyBanner << std::flush;
    return driver.Run(settings.scriptPath.empty() ? in : script, out);
}

}  // namespace longshot
