#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/Language.h"
#include "platform/Status.h"
#include "platform/event/Event.h"
#include "platform/event/EventTable.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class JsonNode;

// The interface language: the list from the "languages" file, the player's choice (saved under
// "Language") and the switch that re-reads the mission catalogue in the chosen language and
// then tells every label. Lives as long as the manager host.
class LanguageManager : public Component {
  public:
    static constexpr std::string_view kTypeName = "LanguageManager";
    static constexpr std::string_view kResource = "languages";
    static constexpr std::string_view kPrefsKey = "Language";

    using LangDelegate = Event<>;

    // Raised after each successful switch, once the mission catalogue is in the new language.
    LangDelegate LanguageChanged;

    static LanguageManager* Instance() { return instance_.get(); }

    // In file order; empty when the file is missing or unreadable.
    const std::vector<Language>& Languages() const { return languages_; }
    // Empty (no words, Id 0) until a language is set.
    const Language& ActiveLanguage() const { return activeLanguage_; }

    // Replaces Languages from the file. A missing or malformed file leaves it empty; a bad
    // entry is skipped. Every fault is logged with the file and the position.
    void ParseAllLanguages();
    // The switch: active language, mission catalogue re-read (with its three events), then
    // LanguageChanged. False, changing nothing, when no language has this id.
    bool SetLanguage(int id);
    // A switch chosen by the player: saved under "Language" once it has happened; refused, with
    // nothing saved, when no language has this id.
    Status ChangeLanguage(int id);
    // Where the active language stands in Languages; 0 when it is not there.
    int GetIndexOfLanguage() const;
    // Re-reads the mission catalogue in the active language, keeping the active mission.
    void UpdateLevelData();
    // The mission catalogue of the active language; empty when there is none among the
    // resources.
    std::string_view ActiveMissionCatalogue() const;
    // Tells every label again, without switching.
    void UpdateUI();

    // The active language's text for a word id; the id itself when the word is missing, logged
    // once per language and id.
    std::string Word(std::string_view id);

    // Reads the list and applies the saved choice; a choice no language has falls back to the
    // first language of the file, without saving.
    void Awake() override;
    // By now the levels manager exists whatever order the host's managers were created in; it
    // re-reads the missions only when they are not in the active language yet. The end of the
    // start: catalogues read before it and not taken are dropped.
    void Start() override;

    static const FieldTable& Fields();
    static const OperationTable& Operations();
    static const EventTable& Events();

  private:
    void ApplySavedChoice();
    void AddLanguage(const JsonNode& entry, const std::string& where);
    std::optional<std::size_t> IndexOf(int id) const;

    static inline Ref<LanguageManager> instance_;

    std::vector<Language> languages_;
    Language activeLanguage_;
    // (language id, word id) pairs already logged as missing.
    std::set<std::pair<int, std::string>> reportedMissingWords_;
};

}  // namespace longshot
