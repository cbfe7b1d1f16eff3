/*
 * Checks packaged content and gathers the findings as lines of text in one result. The full check
 * reads the start catalogues, then the service settings, then builds each remaining template in a
 * world of its own, and last tests the mission levels. A shared Checker carries state between
 * these steps: the names already read, which keeps catalogues from being built as templates, and
 * the files that failed, which keeps one broken file from being reported again by the templates
 * that use it. The start check runs the catalogue step alone, without validation.
 */
#include "app/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>

#include "ads/AdUnitIds.h"
#include "ads/StorePage.h"
#include "content/LanguageCheck.h"
#include "content/MissionCatalogueCheck.h"
#include "content/StartCatalogues.h"
#include "content/WeaponCatalogueCheck.h"
#include "core/Initializer.h"
#include "menus/TimedRewardWindow.h"
#include "mission/LevelTemplateCheck.h"
#include "mission/MissionScenes.h"
#include "platform/json/JsonParseResult.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/services/AdSettings.h"

namespace longshot {
namespace {

// Collects problems and remembers which catalogues were looked at. It holds the start catalogues
// by reference, so they must outlive it.
class Checker {
  public:
    explicit Checker(const StartCatalogues& catalogues) : catalogues_(catalogues) {}

    // The parsed catalogue read at start, or nothing with the reason noted as unreadable.
    std::optional<JsonNode> Read(std::string_view name) {
        const StartCatalogues::Catalogue* catalogue = catalogues_.Find(name);
        if (catalogue == nullptr) {
            // Marked as read even though it is absent, so that the template step does not try to
            // build a file of this name.
            read_.insert(std::string(name));
            Unreadable(name, "was not read");
            return std::nullopt;
        }
        return Look(*catalogue);
    }

    std::optional<JsonNode> Look(const StartCatalogues::Catalogue& catalogue) {
        read_.insert(catalogue.name);
        if (!catalogue.root) {
            // The file's path is kept, not the catalogue's name, because log lines are later
            // searched for that path.
            unreadableFiles_.insert(catalogue.file.string());
            Unreadable(catalogue.name, catalogue.root.why());
            return std::nullopt;
        }
        return catalogue.root.value();
    }

    void Add(std::string_view file, const std::vector<std::string>& problems) {
        for (const auto& problem : problems) {
            result_.problems.push_back(std::string(file) + ": " + problem);
        }
    }

    void AddLine(const std::string& problem) { result_.problems.push_back(problem); }

    bool WasRead(const std::string& name) const { return read_.contains(name); }
    // Whether a line is about a catalogue already reported as unreadable, as a template that
    // reads the catalogue says again.
    bool NamesUnreadableFile(std::string_view text) const {
        return std::any_of(
            unreadableFiles_.begin(), unreadableFiles_.end(),
            [text](const std::string& file) { return text.find(file) != std::string_view::npos; });
    }
    // Moves the result out, so this is the last call on a Checker.
    ContentCheckResult Take() { return std::move(result_); }

  private:
    void Unreadable(std::string_view name, const std::string& why) {
        // Goes into both lists: unreadable decides whether the game can run, and problems is what
        // ok() looks at.
        const std::string line = std::string(name) + ": " + why;
        result_.unreadable.push_back(line);
        result_.problems.push_back(line);
    }

    const StartCatalogues& catalogues_;
    ContentCheckResult result_;
    std::set<std::string> read_;
    std::set<std::string> unreadableFiles_;
};

// The ads settings, ad unit ids and store page are not needed to start (each has a default), so
// only the full check reads them.
void CheckServiceSettings(Checker& checker, const ResourceLoader& resources) {
    // Look does two jobs here: it reports a file that fails to parse, and it marks the name as
    // read so that CheckTemplates skips it.
    if (auto ads = checker.Look(StartCatalogues::ReadOne(resources, AdSettings::kResource))) {
        std::vector<std::string> problems;
        AdSettings::Read(*ads, problems);
        checker.Add(AdSettings::kResource, problems);
    }
    if (auto ids = checker.Look(StartCatalogues::ReadOne(resources, AdUnitIds::kResource))) {
        std::vector<std::string> problems;
        AdUnitIds::Read(*ids, problems);
        checker.Add(AdUnitIds::kResource, problems);
    }
    if (auto store = checker.Look(StartCatalogues::ReadOne(resources, StorePage::kResource))) {
        std::vector<std::string> problems;
        StorePage::Read(*store, problems);
        checker.Add(StorePage::kResource, problems);
    }
    constexpr auto kRewards = TimedRewardWindow::kDailySchedule;
    if (auto schedule = checker.Look(StartCatalogues::ReadOne(resources, kRewards))) {
        std::vector<std::string> problems;
        TimedRewardWindow::ReadSchedule(*schedule, problems);
        checker.Add(kRewards, problems);
    }
}

// With resources, each catalogue is validated too; without, only its reading is checked.
void CheckCatalogues(Checker& checker, const StartCatalogues& catalogues,
                     const ResourceLoader* resources) {
    constexpr auto kWeapons = StartCatalogues::kWeapons;
    constexpr auto kEnglishMissions = StartCatalogues::kFirstMissions;
    constexpr auto kLanguages = StartCatalogues::kLanguages;
    const bool validate = resources != nullptr;
    // The read comes first in the condition because it must happen in both modes: it is what notes
    // an unreadable catalogue.
    if (auto weapons = checker.Read(kWeapons); weapons && validate) {
        checker.Add(kWeapons, ValidateWeaponCatalogue(*weapons));
    }
    const auto english = checker.Read(kEnglishMissions);
    if (english && validate) {
        checker.Add(kEnglishMissions, ValidateMissionCatalogue(*english));
    }
    const auto languages = checker.Read(kLanguages);
    // Without the language catalogue the check ends here, with its failure already noted, and the
    // other mission files are not looked at.
    if (!languages) {
        return;
    }
    if (validate) {
        checker.Add(kLanguages, CheckPackagedLanguages(*resources));
    }
    for (const std::string& file : catalogues.missionFiles()) {
        // The English missions were handled above and serve as the reference, so they are not
        // compared with themselves.
        if (file == kEnglishMissions) {
            continue;
        }
        const auto missions = checker.Read(file);
        if (missions && validate) {
            checker.Add(file, ValidateMissionCatalogue(*missions));
            // An unreadable English catalogue leaves nothing to compare with, but the translation
            // is still validated on its own.
            if (english) {
                checker.Add(file,
                            CompareMissionCatalogues(*english, kEnglishMissions, *missions, file));
            }
        }
    }
}

// Every other .json file below the resource folder is an object template.
std::vector<std::string> TemplatePaths(const ResourceLoader& resources, const Checker& checker) {
    std::vector<std::string> paths;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(resources.root(), error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") {
            continue;
        }
        auto relative = std::filesystem::relative(it->path(), resources.root(), error);
        // Dropping the extension gives the form that templates and catalogues are named by:
        // Scenes/Main.json below the root becomes Scenes/Main.
        relative.replace_extension();
        const std::string path = relative.generic_string();
        // The levels- prefix is tested as well as the read names, so a mission file that no step
        // has read is still not taken for a template.
        if (!checker.WasRead(path) && !path.starts_with("levels-")) {
            paths.push_back(path);
        }
    }
    // Directory iteration has no promised order; sorting makes the report come out in the same
    // order each time.
    std::sort(paths.begin(), paths.end());
    return paths;
}

void CheckTemplates(Checker& checker, const ResourceLoader& resources,
                    void (*registerComponents)(ComponentRegistry&)) {
    for (const std::string& path : TemplatePaths(resources, checker)) {
        // A scratch world per template: its components wake up and must not disturb another's.
        Engine::Options options;
        options.resources = resources.root();
        Engine scratch(std::move(options));
        // Registered before anything is instantiated, so that the templates' components are known
        // to this world.
        registerComponents(scratch.components());
        // A scene meets the manager host its Initializer would have made before it, and a popup
        // is opened only inside such a scene.
        if (path.starts_with("Scenes/") || path.starts_with("Popups/")) {
            scratch.templates().Instantiate(Initializer::kHostName);
        }
        scratch.templates().Instantiate(path);
        // The template loader names the file itself; other lines get it in front.
        std::set<std::string> said;
        for (const auto& line : scratch.log().lines()) {
            // The insert stands last on purpose: it runs only for lines that pass the first two
            // tests, and its false result drops a repeat. The set is new for each template, so the
            // same text may still appear once under another path.
            if (line.level < LogLevel::Warning || checker.NamesUnreadableFile(line.text) ||
                !said.insert(line.text).second) {
                continue;
            }
            // For the template Popups/Shop, a line starting with "Popups/Shop:" is kept as it is,
            // while "no such sprite" becomes "Popups/Shop: no such sprite".
            if (line.text.starts_with(path + ",") || line.text.starts_with(path + ":")) {
                checker.AddLine(line.text);
            } else {
                checker.Add(path, {line.text});
            }
        }
    }
}

// What the sniper set-up needs of every mission's level, on the English catalogue (the others
// are compared with it above).
void CheckLevels(Checker& checker, const ResourceLoader& resources,
                 void (*registerComponents)(ComponentRegistry&)) {
    // Read afresh from the resources and not through the checker, so a failure adds no second
    // line.
    const auto english = StartCatalogues::ReadOne(resources, StartCatalogues::kFirstMissions);
    if (!english.root) {
        return;  // reported with the catalogues
    }
    // A negative count means that no fitting scene was found. Levels cannot be judged without the
    // count, so one line stands for all of them.
    const int materials = LevelTemplateCheck::SceneMaterialCount(resources);
    if (materials < 0) {
        checker.AddLine(std::string(kMissionSceneTemplate) +
                        ": no mission scene with a GameController and its Materials");
        return;
    }
    const LevelTemplateCheck levels(resources, registerComponents, materials);
    for (const auto& problem : levels.CheckCatalogue(english.root.value())) {
        checker.AddLine(problem);
    }
}

}  // namespace

ContentCheckResult CheckContent(const ResourceLoader& resources,
                                void (*registerComponents)(ComponentRegistry&)) {
    const StartCatalogues catalogues = StartCatalogues::Read(resources);
    Checker checker(catalogues);
    // Catalogues and service settings must come before the templates: they fill the sets of read
    // names and failed files that CheckTemplates relies on.
    CheckCatalogues(checker, catalogues, &resources);
    CheckServiceSettings(checker, resources);
    CheckTemplates(checker, resources, registerComponents);
    CheckLevels(checker, resources, registerComponents);
    return checker.Take();
}

ContentCheckResult CheckCataloguesReadable(const StartCatalogues& catalogues) {
    Checker checker(catalogues);
    // The null resources turn validation off, so only catalogues that are absent or do not parse
    // are reported.
    CheckCatalogues(checker, catalogues, nullptr);
    return checker.Take();
}

}  // namespace longshot
