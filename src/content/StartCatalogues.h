#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"
#include "platform/json/JsonNode.h"
#include "platform/resources/ResourceLoader.h"

namespace longshot {

// The catalogues the game reads at start (weapons, the English missions, languages and the
// mission file of every language), each read and parsed once before the game starts. The start
// check looks at them, then the run's resource loader lends them to the managers, which take
// each one at most once instead of reading its file again. Once the start is over the rest are
// dropped, so a language switch during play reads its file afresh.
class StartCatalogues {
  public:
    static constexpr std::string_view kWeapons = "weapons";
    static constexpr std::string_view kLanguages = "languages";
    static constexpr std::string_view kFirstMissions = "levels-en";

    struct Catalogue {
        std::string name;  // logical resource path
        std::filesystem::path file;
        // Refused, with why, when the file is missing, unreadable or not JSON.
        Result<JsonNode> root = Refusal{"not read"};
    };

    // Reads the three fixed catalogues, then each mission file the languages name, in order and
    // without repeats.
    [[nodiscard]] static StartCatalogues Read(const ResourceLoader& resources);
    // One resource, read and parsed the same way.
    [[nodiscard]] static Catalogue ReadOne(const ResourceLoader& resources, std::string_view name);

    const std::vector<Catalogue>& all() const { return catalogues_; }
    // Null when it was not read.
    const Catalogue* Find(std::string_view name) const;
    // The mission files the languages name, in file order, without repeats.
    std::vector<std::string> missionFiles() const;

    // What parsed, to lend to the run's resource loader (ResourceLoader::Lend).
    LentDocuments Lendable() const;

  private:
    std::vector<Catalogue> catalogues_;
};

}  // namespace longshot
