#pragma once

#include <string>
#include <vector>

namespace longshot {

class ComponentRegistry;
class ResourceLoader;
class StartCatalogues;

// What a check of the packaged content found.
struct ContentCheckResult {
    // Catalogues that are missing or do not parse: the game cannot run with them.
    std::vector<std::string> unreadable;
    // Every problem, the unreadable files included, each naming its file.
    std::vector<std::string> problems;

    bool ok() const { return problems.empty(); }
};

// Reads every catalogue (weapons, languages, each language's missions, compared with the
// English ones) and instantiates every object template in a scratch world.
ContentCheckResult CheckContent(const ResourceLoader& resources,
                                void (*registerComponents)(ComponentRegistry&));

// Only whether every catalogue the game reads at start is there and parses, on the catalogues
// read once for the start (which the managers then take instead of reading them again).
ContentCheckResult CheckCataloguesReadable(const StartCatalogues& catalogues);

}  // namespace longshot
