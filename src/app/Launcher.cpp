#include "app/Launcher.h"

#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>
#include <system_error>

#include "app/AllComponents.h"
#include "app/CommandLine.h"
#include "app/ContentCheck.h"
#include "app/HeadlessDriver.h"
#include "content/StartCatalogues.h"
#include "menus/FirstScene.h"
#include "platform/log/Log.h"
#include "platform/resources/ResourceLoader.h"

namespace longshot {
namespace {

// The command line's settings with the game's own scenes and components.
DriverSettings GameSettings(DriverSettings settings, std::ostream& logEcho) {
    settings.registerComponents = &RegisterAllComponents;
    settings.registerScenes = &RegisterFirstScenes;
    settings.bootScene = std::string(kSplashScene);
    settings.logEcho = &logEcho;
    return settings;
}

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

}  // namespace

int Launch(int argc, const char* const* argv, std::istream& in, std::ostream& out,
           std::ostream& err) {
    const CommandLine commandLine = CommandLine::Parse(argc, argv);
    if (!commandLine.shouldRun()) {
        (commandLine.messageIsError() ? err : out) << commandLine.message();
        return commandLine.exitStatus();
    }
    const DriverSettings& settings = commandLine.settings();
    Log checkLog;
    const ResourceLoader resources(
        settings.resources.empty() ? ResourceLoader::DefaultRoot() : settings.resources, checkLog);
    if (settings.checkContent) {
        return ReportContentCheck(CheckContent(resources, &RegisterAllComponents), out);
    }
    if (!settings.headless) {
        err << "longshot: there is no desktop window yet; run with --headless\n";
        return CommandLine::kUsageError;
    }
    std::ifstream script;
    if (!settings.scriptPath.empty()) {
        std::error_code ignored;
        if (!std::filesystem::is_directory(settings.scriptPath, ignored)) {
            script.open(settings.scriptPath);
        }
        if (!script.is_open()) {
            err << "longshot: cannot read the script \"" << settings.scriptPath << "\"\n";
            return CommandLine::kUsageError;
        }
    }
    // Half a catalogue would make a broken game; better not to start and say why.
    const StartCatalogues catalogues = StartCatalogues::Read(resources);
    const ContentCheckResult readable = CheckCataloguesReadable(catalogues);
    if (!readable.unreadable.empty()) {
        for (const auto& problem : readable.unreadable) {
            err << "longshot: cannot start: " << problem << '\n';
        }
        return kContentError;
    }
    DriverSettings game = GameSettings(settings, err);
    game.lentCatalogues = catalogues.Lendable();
    HeadlessDriver driver(std::move(game));
    return driver.Run(settings.scriptPath.empty() ? in : script, out);
}

}  // namespace longshot
