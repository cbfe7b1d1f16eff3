/*
 * Reads and parses the start catalogues into one list, where a failed one stays as an entry whose
 * root holds the reason. The fixed names come first, because the languages catalogue supplies the
 * names of the remaining mission files. Find and Lendable then work on that list without touching
 * the disk.
 */
#include "content/StartCatalogues.h"

#include <algorithm>
#include <system_error>

#include "platform/resources/ResourceLoader.h"

namespace longshot {

StartCatalogues StartCatalogues::Read(const ResourceLoader& resources) {
    StartCatalogues catalogues;
    for (const std::string_view name : {kWeapons, kFirstMissions, kLanguages}) {
        catalogues.catalogues_.push_back(ReadOne(resources, name));
    }
    // The names are a list of their own, so adding to catalogues_ inside the loop does not disturb
    // it.
    for (const std::string& file : catalogues.missionFiles()) {
        // Skips files already read, such as "levels-en" when a language names it.
        if (catalogues.Find(file) == nullptr) {
            catalogues.catalogues_.push_back(ReadOne(resources, file));
        }
    }
    return catalogues;
}

StartCatalogues::Catalogue StartCatalogues::ReadOne(const ResourceLoader& resources,
                                                    std::string_view name) {
    Catalogue catalogue;
    catalogue.name = std::string(name);
    // Comes before the name is turned into a file path, as mission file names are taken from
    // catalogue data.
    if (!ResourceLoader::IsSafePath(name)) {
        catalogue.root = Refusal{"the name leaves the resource folder"};
        return catalogue;
    }
    catalogue.file = resources.FileOf(name);
    std::error_code error;
    // With the error code this overload does not throw; a failed query counts as missing.
    if (!std::filesystem::is_regular_file(catalogue.file, error)) {
        catalogue.root = Refusal{"missing (" + catalogue.file.string() + ")"};
        return catalogue;
    }
    const auto text = resources.LoadText(name);
    if (!text) {
        catalogue.root = Refusal{"could not be read"};
        return catalogue;
    }
    const auto parsed = JsonNode::Parse(*text);
    if (!parsed) {
        catalogue.root = Refusal{"not valid JSON: " + parsed.error().message};
        return catalogue;
    }
    catalogue.root = parsed.root();
    return catalogue;
}

// The pointer leads into catalogues_, so it holds only until that list grows.
const StartCatalogues::Catalogue* StartCatalogues::Find(std::string_view name) const {
    const auto found = std::find_if(catalogues_.begin(), catalogues_.end(),
                                    [name](const Catalogue& c) { return c.name == name; });
    return found != catalogues_.end() ? &*found : nullptr;
}

std::vector<std::string> StartCatalogues::missionFiles() const {
    std::vector<std::string> files;
    const Catalogue* languages = Find(kLanguages);
    if (languages == nullptr || !languages->root) {
        return files;
    }
    const JsonNode list = (*languages->root)["Languages"];
    for (std::size_t i = 0; i < list.Count() && list.IsArray(); ++i) {
        auto name = list[i]["LevelJsonName"].AsString();
        // Entries without a readable name are passed over, and a repeated name keeps its first
        // place.
        if (name && std::find(files.begin(), files.end(), *name) == files.end()) {
            files.push_back(*name);
        }
    }
    return files;
}

LentDocuments StartCatalogues::Lendable() const {
    LentDocuments documents;
    for (const Catalogue& catalogue : catalogues_) {
        // Refused catalogues have no document to lend.
        if (catalogue.root) {
            documents.emplace_back(catalogue.name, catalogue.root.value());
        }
    }
    return documents;
}

}  // namespace longshot
