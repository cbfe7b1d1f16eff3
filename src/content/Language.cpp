/*
 * Builds a language from one JSON entry. FromJson first turns away entries that cannot stand as a
 * language, then fills the record through the field table, and finally lets ReadWords go through
 * the texts one by one. Faults collect in the caller's list, and those found after the id check do
 * not stop the reading.
 */
#include "content/Language.h"

#include "platform/json/JsonNode.h"
#include "platform/json/RecordFromJson.h"

namespace longshot {
namespace {

// Missing words and words of the wrong shape get separate messages; either way the language is
// kept, without texts from this step.
void ReadWords(const JsonNode& words, Language& language, std::vector<std::string>& problems) {
    if (words.IsNull()) {
        problems.push_back("Words: missing");
        return;
    }
    if (!words.IsObject()) {
        problems.push_back("Words: not an object");
        return;
    }
    for (const std::string& id : words.Keys()) {
        auto text = words[id].AsString();
        // One entry that is not text costs only that word; the loop goes on with the others.
        if (!text) {
            problems.push_back("Words." + id + ": not text; skipped");
            continue;
        }
        language.Words.insert_or_assign(id, std::move(*text));
    }
}

}  // namespace

std::optional<Language> Language::FromJson(const JsonNode& entry,
                                           std::vector<std::string>& problems) {
    if (!entry.IsObject()) {
        problems.push_back("not an object");
        return std::nullopt;
    }
    // Without its own id a language could be mistaken for another one, or for the default 0.
    if (!entry["Id"].AsInt()) {
        problems.push_back("Id: missing or not a whole number");
        return std::nullopt;
    }
    // The id is known to be a whole number by now, so the default 0 cannot stand in for a bad one.
    Language language = RecordFromJson<Language>(entry, &problems);
    ReadWords(entry["Words"], language, problems);
    return language;
}

const FieldTable& Language::Fields() {
    static constexpr Field fields[] = {
        MakeField<&Language::Name>("Name"),
        MakeField<&Language::Id>("Id"),
        MakeField<&Language::LevelJsonName>("LevelJsonName"),
        MakeField<&Language::Words>("Words"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
