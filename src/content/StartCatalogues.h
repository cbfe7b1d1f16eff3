#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"
#include "platform/json/JsonNode.h"

namespace longshot {

class ResourceLoader;

// The catalogues the game reads at start (weapons, the English missions, languages and the
// mission file of every language), each read and parsed once before the game starts. The start
// check looks at them, then a Handover lends them to the managers, which take each one at most
// once instead of reading its file again. Once the start is over (EndOfStart) the rest are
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

    // While one is alive, Take hands out the catalogues of `catalogues` (which must outlive it).
    class Handover {
      public:
        explicit Handover(const StartCatalogues& catalogues);
        Handover(const Handover&) = delete;
        Handover& operator=(const Handover&) = delete;
        ~Handover();
    };

    // The parsed catalogue read at start for this resource, once; nothing when none was lent,
    // it was taken already, it did not parse, or the start is over. Callers then read the file.
    [[nodiscard]] static std::optional<JsonNode> Take(const ResourceLoader& resources,
                                                      std::string_view name);
    // Drops what the managers did not take.
    static void EndOfStart();

  private:
    std::vector<Catalogue> catalogues_;
};

}  // namespace longshot
