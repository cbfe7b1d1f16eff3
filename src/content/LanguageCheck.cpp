/*
 * Checks a languages file and describes each fault with the entry it is in. The packaged file is
 * loaded and parsed first, then handed to the same validation that callers can run on any parsed
 * root. That validation walks the entries in file order, reads each with Language::FromJson and
 * tests the result for uniqueness, words and catalogue name. It goes on after a fault, so one run
 * gathers the faults of all entries.
 */
#include "content/LanguageCheck.h"

#include <cstddef>
#include <map>
#include <utility>

#include "content/Language.h"
#include "content/LanguageManager.h"
#include "content/WordIds.h"
#include "platform/json/JsonNode.h"
#include "platform/resources/ResourceLoader.h"

namespace longshot {
namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Good for one Run: the maps and the problem list build up over the walk. It keeps only a view of
// the word ids and a reference to the callback, so both must outlive it; ValidateLanguages creates
// and runs it in a single expression.
class LanguagesValidation {
  public:
    LanguagesValidation(std::span<const std::string_view> wordIds, const ResourceExists& exists)
        : wordIds_(wordIds), exists_(exists) {}

    std::vector<std::string> Run(const JsonNode& root) {
        const JsonNode entries = root["Languages"];
        if (!entries.IsArray()) {
            problems_.push_back("the root has no \"Languages\" array");
        } else if (entries.Count() == 0) {
            problems_.push_back("\"Languages\" is empty");
        }
        for (std::size_t i = 0; i < entries.Count(); ++i) {
            CheckEntry(entries[i], "Languages[" + std::to_string(i) + "]");
        }
        // A member is not moved on return by itself; the explicit move spares a copy and leaves
        // this object spent.
        return std::move(problems_);
    }

  private:
    // Reading goes through the same FromJson that LanguageManager uses, so both judge an entry
    // alike.
    void CheckEntry(const JsonNode& entry, const std::string& where) {
        std::vector<std::string> problems;
        const auto language = Language::FromJson(entry, problems);
        for (const std::string& problem : problems) {
            Report(where, problem);
        }
        // FromJson has already said why there is no language, and the remaining tests need one.
        if (!language) {
            return;
        }
        // The id becomes text so that ids and names can share one helper. If entries 0 and 2 both
        // have Id 1, the line reads: Languages[2]: Id "1" is also the Id of Languages[0].
        CheckUnique(usedIds_, std::to_string(language->Id), "Id", where);
        // Empty names skip the uniqueness test, or two nameless entries would also be reported as
        // duplicates of each other.
        if (language->Name.empty()) {
            Report(where, "Name: missing or empty");
        } else {
            CheckUnique(usedNames_, language->Name, "Name", where);
        }
        CheckWords(*language, where);
        CheckCatalogue(language->LevelJsonName, where);
    }

    void CheckUnique(std::map<std::string, std::string>& used, const std::string& value,
                     const std::string& field, const std::string& where) {
        // A failed emplace leaves the stored entry alone, so a third duplicate is also traced to
        // the first user of the value, not to the second.
        const auto [earlier, fresh] = used.emplace(value, where);
        if (!fresh) {
            Report(where, field + " " + Quoted(value) + " is also the " + field + " of " +
                              earlier->second);
        }
    }

    // Walks the required ids, not the language's own words, so additional words in the file are
    // not reported.
    void CheckWords(const Language& language, const std::string& where) {
        for (const std::string_view id : wordIds_) {
            const auto word = language.Words.find(id);
            if (word == language.Words.end()) {
                Report(where, "Words: no text for " + Quoted(id));
            } else if (word->second.empty()) {
                Report(where, "Words." + std::string(id) + ": empty");
            }
        }
    }

    void CheckCatalogue(const std::string& name, const std::string& where) {
        const std::string field = "LevelJsonName " + Quoted(name);
        // The form of the name is tested first, so the callback is asked only about names that
        // pass; an empty or odd name gives one line, not two.
        if (!ResourceLoader::IsSafePath(name)) {
            Report(where, field + " is not a resource name");
        } else if (!exists_(name)) {
            Report(where, field + " names no resource");
        }
    }

    void Report(const std::string& where, const std::string& problem) {
        problems_.push_back(where + ": " + problem);
    }

    std::span<const std::string_view> wordIds_;
    // Owned by the caller of ValidateLanguages.
    const ResourceExists& exists_;
    std::vector<std::string> problems_;
    // Value → the entry that used it first.
    std::map<std::string, std::string> usedIds_;
    std::map<std::string, std::string> usedNames_;
};

}  // namespace

std::vector<std::string> ValidateLanguages(const JsonNode& root,
                                           std::span<const std::string_view> wordIds,
                                           const ResourceExists& resourceExists) {
    return LanguagesValidation(wordIds, resourceExists).Run(root);
}

// The lambda borrows the loader, which is enough because the validation finishes before this call
// returns.
std::vector<std::string> ValidateLanguages(const JsonNode& root,
                                           std::span<const std::string_view> wordIds,
                                           const ResourceLoader& resources) {
    return ValidateLanguages(
        root, wordIds, [&resources](std::string_view name) { return resources.Exists(name); });
}

// Each stage needs the one before it, so a failure to find, read or parse the file returns at once
// with that single problem.
std::vector<std::string> CheckPackagedLanguages(const ResourceLoader& resources) {
    const std::string_view name = LanguageManager::kResource;
    if (!resources.Exists(name)) {
        return {"missing (" + resources.FileOf(name).string() + ")"};
    }
    const auto text = resources.LoadText(name);
    if (!text) {
        return {"could not be read"};
    }
    const auto parsed = JsonNode::Parse(*text);
    if (!parsed) {
        return {"not valid JSON: " + parsed.error().message};
    }
    return ValidateLanguages(parsed.root(), WordIds::All(), resources);
}

}  // namespace longshot
