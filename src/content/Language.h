#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/reflect/FieldTable.h"

namespace longshot {

class JsonNode;

// One entry of the "languages" file: what the drop-down lists, the id saved as the player's
// choice, the mission catalogue in this language and the interface texts by word id.
struct Language {
    std::string Name;
    int Id = 0;
    std::string LevelJsonName;
    // Transparent, so labels can look their word up without building a string.
    std::map<std::string, std::string, std::less<>> Words;

    // Nothing for an entry that cannot stand as a language (not an object, no whole-number
    // "Id"). Other faults keep the field's default, or skip the word, and are added to problems.
    static std::optional<Language> FromJson(const JsonNode& entry,
                                            std::vector<std::string>& problems);

    static const FieldTable& Fields();
};

}  // namespace longshot
