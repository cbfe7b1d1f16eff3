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
#include "platform/save/PrefsStore.h"

namespace longshot {
namespace {

DriverSettings SettingsFor(const LaunchOptions& options, std::ostream& logEcho) {
    DriverSettings settings;
    settings.seed = options.seed;
    settings.step = options.step;
    settings.echoCommands = options.echo;
    settings.dataDir = options.dataDir.empty() ? PrefsStore::DefaultDataDir()
                                               : std::filesystem::path(options.dataDir);
    settings.resources = options.resourcesDir;
    settings.wallClockStart = options.now;
    settings.adOverrides = options.adOverrides;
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
    const LaunchOptions& options = commandLine.options();
    Log checkLog;
    const ResourceLoader resources(options.resourcesDir.empty()
                                       ? ResourceLoader::DefaultRoot()
                                       : std::filesystem::path(options.resourcesDir),
                                   checkLog);
    if (options.checkContent) {
        return ReportContentCheck(CheckContent(resources, &RegisterAllComponents), out);
    }
    if (!options.headless) {
        err << "longshot: there is no desktop window yet; run with --headless\n";
        return CommandLine::kUsageError;
    }
    std::ifstream script;
    if (!options.scriptPath.empty()) {
        std::error_code ignored;
        if (!std::filesystem::is_directory(options.scriptPath, ignored)) {
            script.open(options.scriptPath);
        }
        if (!script.is_open()) {
            err << "longshot: cannot read the script \"" << options.scriptPath << "\"\n";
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
    const StartCatalogues::Handover handover(catalogues);
    HeadlessDriver driver(SettingsFor(options, err));
    return driver.Run(options.scriptPath.empty() ? in : script, out);
}

}  // namespace longshot
