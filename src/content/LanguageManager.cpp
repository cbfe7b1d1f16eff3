/*
 * Loads the languages, keeps one of them active and passes a switch on to the missions and the
 * labels. Awake parses the resource and applies the saved choice; Start then corrects the mission
 * data if the levels manager read another catalogue. Every switch runs through SetLanguage, which
 * replaces the active language, has the missions re-read and raises LanguageChanged last.
 * ChangeLanguage does the same and also saves the id. Labels fetch their texts through Word, which
 * falls back to the id.
 */
#include "content/LanguageManager.h"

#include <cstddef>

#include "content/LevelsManager.h"
#include "platform/json/JsonNode.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/save/PrefsStore.h"
#include "platform/scene/Engine.h"

namespace longshot {
namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string Describe(const Language& language) {
    return Quoted(language.Name) + " (" + std::to_string(language.Id) + ")";
}

}  // namespace

// The order matters: the list must be parsed before the saved id can be looked up in it.
void LanguageManager::Awake() {
    instance_ = RefTo(*this);
    ParseAllLanguages();
    ApplySavedChoice();
}

void LanguageManager::Start() {
    // The levels manager has read the active language's missions already unless it woke up
    // before this manager chose the language.
    if (const LevelsManager* levels = LevelsManager::Instance();
        levels != nullptr && levels->CatalogueSource() != activeLanguage_.LevelJsonName) {
        UpdateLevelData();
    }
    // Every manager has read what it needs.
    engine().resources().DropLent();
}

// Empty when no language was read or the catalogue is not among the resources. Otherwise the view
// points into activeLanguage_, so it must not be kept across a language switch.
std::string_view LanguageManager::ActiveMissionCatalogue() const {
    const std::string& catalogue = activeLanguage_.LevelJsonName;
    return !languages_.empty() && engine().resources().Exists(catalogue) ? catalogue
                                                                         : std::string_view{};
}

void LanguageManager::ApplySavedChoice() {
    // Without a saved choice this is id 0, which is an id to look for and not a position in the
    // list.
    const int saved = engine().prefs().GetInt(kPrefsKey, 0);
    if (SetLanguage(saved) || languages_.empty()) {
        return;  // an empty list has been reported already
    }
    const Language& first = languages_.front();
    log().Warning(
        "No language has the id " + std::to_string(saved) +
        (engine().prefs().HasKey(kPrefsKey) ? " saved under \"Language\"" : " (the default)") +
        "; " + Describe(first) + ", the first of " + Quoted(kResource) + ", is used");
    // This goes through SetLanguage and not ChangeLanguage, so the fallback is not saved and the
    // stored id stays as it was. It cannot fail, as the id comes from the list itself.
    SetLanguage(first.Id);
}

void LanguageManager::ParseAllLanguages() {
    // Parsing can be called again as an operation; without the clear, every entry would be turned
    // away as a duplicate of its earlier self.
    languages_.clear();
    const std::string file = Quoted(kResource);
    // A copy of the file already lent to the loader is taken first; the resource is read only when
    // there is none.
    auto root = engine().resources().TakeLent(kResource);
    if (!root) {
        root = engine().resources().LoadJson(kResource);  // logs the fault and position
    }
    const JsonNode entries = root ? (*root)["Languages"] : JsonNode();
    if (root && !entries.IsArray()) {
        log().Error("Resource " + file + " has no \"Languages\" array");
    }
    for (std::size_t i = 0; i < entries.Count(); ++i) {
        // The position in the file goes into the messages, and it can differ from the position in
        // languages_ once an entry has been skipped.
        AddLanguage(entries[i], file + ": Languages[" + std::to_string(i) + "]");
    }
    if (languages_.empty()) {
        log().Error("No language could be read from " + file + "; labels show their word ids");
    }
}

void LanguageManager::AddLanguage(const JsonNode& entry, const std::string& where) {
    std::vector<std::string> problems;
    auto language = Language::FromJson(entry, problems);
    for (const std::string& problem : problems) {
        // The same list serves two outcomes: faults in a language that is kept, and the reason for
        // dropping an entry, which the added ending tells apart.
        log().Warning(where + ": " + problem + (language ? "" : "; entry skipped"));
    }
    if (!language) {
        return;
    }
    // SetLanguage takes the first match, so a later entry with the same id is unreachable.
    if (IndexOf(language->Id)) {
        log().Warning(where + ": id " + std::to_string(language->Id) +
                      " is already taken; entry skipped");
        return;
    }
    languages_.push_back(std::move(*language));
}

// Switches without saving. An unknown id returns false and changes nothing. The missions are
// updated before the event is raised, so listeners that look at them do not run ahead of that
// update.
bool LanguageManager::SetLanguage(int id) {
    const auto index = IndexOf(id);
    if (!index) {
        return false;
    }
    // A copy, so parsing the list again leaves the active language as it is until the next
    // SetLanguage.
    activeLanguage_ = languages_[*index];
    UpdateLevelData();
    UpdateUI();
    return true;
}

// The id is saved only after the switch succeeded, so a refused one never replaces the stored
// choice.
Status LanguageManager::ChangeLanguage(int id) {
    if (!SetLanguage(id)) {
        return Refusal{"no language with id " + std::to_string(id)};
    }
    engine().prefs().SetInt(kPrefsKey, id);
    return Status::Ok();
}

// Position of the active language for the drop-down; 0 also stands for an active id that is not in
// the list, as when the list is empty.
int LanguageManager::GetIndexOfLanguage() const {
    return static_cast<int>(IndexOf(activeLanguage_.Id).value_or(0));
}

// Ids need not match positions: with ids 4 and 7 in the file, IndexOf(7) gives 1 and IndexOf(1)
// gives nothing.
std::optional<std::size_t> LanguageManager::IndexOf(int id) const {
    for (std::size_t i = 0; i < languages_.size(); ++i) {
        if (languages_[i].Id == id) {
            return i;
        }
    }
    return std::nullopt;
}

// Does nothing without a levels manager or languages. A missing catalogue is logged and leaves the
// missions in the previous language, while the switch itself still goes through.
void LanguageManager::UpdateLevelData() {
    LevelsManager* levels = LevelsManager::Instance();
    if (levels == nullptr || languages_.empty()) {
        return;
    }
    const std::string& catalogue = activeLanguage_.LevelJsonName;
    // Re-reading a catalogue that is not there would leave no missions at all.
    if (!engine().resources().Exists(catalogue)) {
        log().Error("The mission catalogue " + Quoted(catalogue) + " of language " +
                    Describe(activeLanguage_) +
                    " is not among the resources; the missions keep their texts");
        return;
    }
    levels->ParseAllLevels(catalogue);
    levels->UpdateActiveDatas();
}

void LanguageManager::UpdateUI() {
    if (LanguageChanged.HasListeners()) {
        LanguageChanged.Raise();
    }
}

// Not const, because it records which missing words have been reported. An empty text counts as
// found and is returned as it is.
std::string LanguageManager::Word(std::string_view id) {
    if (const auto found = activeLanguage_.Words.find(id); found != activeLanguage_.Words.end()) {
        return found->second;
    }
    // The key pairs language and word, so labels asking repeatedly cause one warning. If "play" is
    // missing from languages 0 and 1, it is reported once for each, however often the player
    // switches between them.
    if (reportedMissingWords_.emplace(activeLanguage_.Id, std::string(id)).second) {
        const std::string from = languages_.empty() ? "every language: there are none"
                                                    : "the language " + Describe(activeLanguage_);
        log().Warning("Word " + Quoted(id) + " is missing from " + from +
                      "; its labels show the id");
    }
    return std::string(id);
}

// The index is worked out from the active id on each read, so it is offered read-only while the
// other two expose stored members.
const FieldTable& LanguageManager::Fields() {
    static constexpr Field fields[] = {
        MakeField<&LanguageManager::languages_>("Languages"),
        MakeField<&LanguageManager::activeLanguage_>("ActiveLanguage"),
        MakeReadOnly<&LanguageManager::GetIndexOfLanguage>("IndexOfLanguage"),
    };
    static const FieldTable table{fields};
    return table;
}

// Both ways of switching can be called by name: SetLanguage for the running game only,
// ChangeLanguage to keep the choice as well.
const OperationTable& LanguageManager::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&LanguageManager::ParseAllLanguages>("ParseAllLanguages"),
        MakeOperation<&LanguageManager::SetLanguage>("SetLanguage"),
        MakeOperation<&LanguageManager::ChangeLanguage>("ChangeLanguage"),
        MakeOperation<&LanguageManager::UpdateLevelData>("UpdateLevelData"),
        MakeOperation<&LanguageManager::UpdateUI>("UpdateUI"),
    };
    static const OperationTable table{operations};
    return table;
}

// The watch command finds events by the name given in this table, so renaming the text here
// changes what the driver must type.
const EventTable& LanguageManager::Events() {
    static constexpr WatchableEvent events[] = {
        MakeWatchable<&LanguageManager::LanguageChanged>("LanguageChanged"),
    };
    static const EventTable table{events};
    return table;
}

}  // namespace longshot
