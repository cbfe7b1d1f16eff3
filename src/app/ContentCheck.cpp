#include "app/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>

#include "ads/AdUnitIds.h"
#include "content/LanguageCheck.h"
#include "content/MissionCatalogueCheck.h"
#include "content/WeaponCatalogueCheck.h"
#include "platform/json/JsonParseResult.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/services/AdSettings.h"

namespace longshot {
namespace {

constexpr std::string_view kWeapons = "weapons";
constexpr std::string_view kLanguages = "languages";
constexpr std::string_view kEnglishMissions = "levels-en";

class Checker {
  public:
    explicit Checker(const ResourceLoader& resources) : resources_(resources) {}

    // The parsed file, or nothing with the reason noted as unreadable.
    std::optional<JsonNode> Read(std::string_view name) {
        read_.insert(std::string(name));
        if (!ResourceLoader::IsSafePath(name)) {
            Unreadable(name, "the name leaves the resource folder");
            return std::nullopt;
        }
        std::error_code error;
        if (!std::filesystem::is_regular_file(resources_.FileOf(name), error)) {
            Unreadable(name, "missing (" + resources_.FileOf(name).string() + ")");
            return std::nullopt;
        }
        auto text = resources_.LoadText(name);
        if (!text) {
            Unreadable(name, "could not be read");
            return std::nullopt;
        }
        auto parsed = JsonNode::Parse(*text);
        if (!parsed) {
            Unreadable(name, "not valid JSON: " + parsed.error().message);
            return std::nullopt;
        }
        return parsed.root();
    }

    void Add(std::string_view file, const std::vector<std::string>& problems) {
        for (const auto& problem : problems) {
            result_.problems.push_back(std::string(file) + ": " + problem);
        }
    }

    void AddLine(const std::string& problem) { result_.problems.push_back(problem); }

    // The mission files the languages name, in file order, without repeats.
    std::vector<std::string> MissionFilesOf(const JsonNode& languages) {
        std::vector<std::string> files;
        const JsonNode list = languages["Languages"];
        for (std::size_t i = 0; i < list.Count(); ++i) {
            auto name = list[i]["LevelJsonName"].AsString();
            if (name && std::find(files.begin(), files.end(), *name) == files.end()) {
                files.push_back(*name);
            }
        }
        return files;
    }

    bool WasRead(const std::string& name) const { return read_.contains(name); }
    ContentCheckResult Take() { return std::move(result_); }

  private:
    void Unreadable(std::string_view name, const std::string& why) {
        const std::string line = std::string(name) + ": " + why;
        result_.unreadable.push_back(line);
        result_.problems.push_back(line);
    }

    const ResourceLoader& resources_;
    ContentCheckResult result_;
    std::set<std::string> read_;
};

// The ads settings and ad unit ids are not needed to start (every key has a default), so only the
// full check reads them.
void CheckAdSettings(Checker& checker) {
    if (auto ads = checker.Read(AdSettings::kResource)) {
        std::vector<std::string> problems;
        AdSettings::Read(*ads, problems);
        checker.Add(AdSettings::kResource, problems);
    }
    if (auto ids = checker.Read(AdUnitIds::kResource)) {
        std::vector<std::string> problems;
        AdUnitIds::Read(*ids, problems);
        checker.Add(AdUnitIds::kResource, problems);
    }
}

void CheckCatalogues(Checker& checker, const ResourceLoader& resources, bool validate) {
    if (auto weapons = checker.Read(kWeapons); weapons && validate) {
        checker.Add(kWeapons, ValidateWeaponCatalogue(*weapons));
    }
    const auto english = checker.Read(kEnglishMissions);
    if (english && validate) {
        checker.Add(kEnglishMissions, ValidateMissionCatalogue(*english));
    }
    const auto languages = checker.Read(kLanguages);
    if (!languages) {
        return;
    }
    if (validate) {
        checker.Add(kLanguages, CheckPackagedLanguages(resources));
    }
    for (const std::string& file : checker.MissionFilesOf(*languages)) {
        if (file == kEnglishMissions) {
            continue;
        }
        const auto missions = checker.Read(file);
        if (missions && validate) {
            checker.Add(file, ValidateMissionCatalogue(*missions));
            if (english) {
                checker.Add(file, CompareMissionCatalogues(*english, *missions));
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
        relative.replace_extension();
        const std::string path = relative.generic_string();
        if (!checker.WasRead(path) && !path.starts_with("levels-")) {
            paths.push_back(path);
        }
    }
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
        registerComponents(scratch.components());
        scratch.templates().Instantiate(path);
        // The template loader names the file itself; other lines get it in front.
        std::set<std::string> said;
        for (const auto& line : scratch.log().lines()) {
            if (line.level == LogLevel::Info || !said.insert(line.text).second) {
                continue;
            }
            if (line.text.starts_with(path + ",") || line.text.starts_with(path + ":")) {
                checker.AddLine(line.text);
            } else {
                checker.Add(path, {line.text});
            }
        }
    }
}

}  // namespace

ContentCheckResult CheckContent(const ResourceLoader& resources,
                                void (*registerComponents)(ComponentRegistry&)) {
    Checker checker(resources);
    CheckCatalogues(checker, resources, true);
    CheckAdSettings(checker);
    CheckTemplates(checker, resources, registerComponents);
    return checker.Take();
}

ContentCheckResult CheckCataloguesReadable(const ResourceLoader& resources) {
    Checker checker(resources);
    CheckCatalogues(checker, resources, false);
    return checker.Take();
}

}  // namespace longshot
