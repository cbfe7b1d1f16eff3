#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/City.h"
#include "content/Mission.h"
#include "content/MissionGroup.h"
#include "platform/Status.h"
#include "platform/event/Event.h"
#include "platform/event/EventTable.h"
#include "platform/json/JsonNode.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

// The mission catalogue (cities → mission groups → missions) with the player's completion
// merged in, the active city, group and mission, and the moves between them. Lives on the
// manager host.
//
// The records belong to the manager and every read of the catalogue replaces them all: keep
// ids, not references, across a re-read; the three events announce the records that become
// active.
class LevelsManager : public Component {
  public:
    static constexpr std::string_view kTypeName = "LevelsManager";
    static constexpr std::string_view kPrefsKey = "LevelSaveData";
    // A saved text that cannot be read is kept here before any save could overwrite it.
    static constexpr std::string_view kUnreadablePrefsKey = "LevelSaveData.unreadable";
    static constexpr std::string_view kFirstCatalogue = "levels-en";

    using CityDelegate = Event<const City&>;
    using MissionGroupDelegate = Event<const MissionGroup&>;
    using MissionDelegate = Event<const Mission&>;

    // Each raised after its active record is set, with that record; a move that changes
    // several raises them city, group, mission. Nothing is raised when nothing can be active.
    CityDelegate CityChanged;
    MissionGroupDelegate MissionGroupChanged;
    MissionDelegate MissionChanged;

    static LevelsManager* Instance() { return instance_.get(); }

    const std::vector<City>& Cities() const { return cities_; }
    // The active records, or empty records while nothing is active (no catalogue).
    const City& ActiveCity() const;
    const MissionGroup& ActiveMissionGroup() const;
    const Mission& ActiveMission() const;
    // The mission scene marks the active mission completed through this, then calls
    // SaveGame(). The reference holds until the catalogue is read again.
    Mission& ActiveMission();
    // The saved progress as last read from or written to "LevelSaveData".
    const std::string& SavedLevelDataJson() const { return savedLevelDataJson_; }
    // The catalogue resource last asked for, read or not.
    const std::string& CatalogueSource() const { return catalogueSource_; }

    // Replaces Cities from the catalogue resource `source` and merges the saved progress into
    // it. A missing or malformed file leaves Cities empty; every fault is logged with the file
    // and the place in it.
    void ParseAllLevels(std::string_view source);
    // Writes the completion of every mission under "LevelSaveData". Saved entries beyond the
    // catalogue (cities, groups or missions it does not hold) are written back unchanged.
    void SaveGame();
    // The first incomplete city, its first incomplete group and that group's first incomplete
    // mission become active.
    void UpdateSelectedMission();
    // The neighbouring mission of the active group; nothing at either end.
    void NextMission();
    void PreviousMission();
    // The neighbouring city, with its first incomplete group and mission; nothing at either
    // end. Locked cities are not refused.
    void NextCity();
    void PreviousCity();
    // The group of the active city with that id and its first incomplete mission; nothing when
    // it is already active or the city has no such group.
    void ChangeMissionGroup(int id);
    // That city, group and mission by their ids become active and are announced, as the
    // mission screen's choice does; refused, changing nothing, when the catalogue lacks one.
    [[nodiscard]] Status SelectMissionWithIds(int cityId, int groupId, int missionId);
    // After a re-read: the active city, group and mission are found again by their ids and
    // announced. What the new catalogue no longer holds falls back to the first incomplete.
    void UpdateActiveDatas();

    // Null when there is none.
    const City* GetFirstIncompleteCity() const;
    const MissionGroup* GetFirstIncompleteMissionGroup(const City& city) const;
    const Mission* GetFirstIncompleteMission(const MissionGroup& missionGroup) const;
    // In the active city only.
    const MissionGroup* GetMissionGroupWithId(int id) const;
    const City* GetCityWithId(int id) const;
    const City* GetCityWithName(std::string_view name) const;

    // Announce the current active record again, if there is one.
    void OnCityChanged();
    void OnMissionGroupChanged();
    void OnMissionChanged();

    // Reads the saved progress and the catalogue of the active language ("levels-en" while
    // there is none) and selects the first incomplete mission.
    void Awake() override;
    // Saves the progress.
    void OnDestroy() override;

    static const FieldTable& Fields();
    static const OperationTable& Operations();
    static const EventTable& Events();

  private:
    // Where an active record sits in Cities, and the Id it had when it became active, by
    // which a re-read finds it again. A group uses city and group, a city only city.
    struct Place {
        std::size_t city = 0;
        std::size_t group = 0;
        std::size_t mission = 0;
        int id = 0;
    };

    const City* CityAt(std::size_t city) const;
    const MissionGroup* GroupAt(std::size_t city, std::size_t group) const;
    const Mission* MissionAt(std::size_t city, std::size_t group, std::size_t mission) const;
    const City* ActiveCityRecord() const;
    const MissionGroup* ActiveGroupRecord() const;
    const Mission* ActiveMissionRecord() const;
    City& EditableActiveCity();
    MissionGroup& EditableActiveGroup();

    void SelectCity(std::size_t city);
    void SelectGroup(std::size_t city, std::size_t group);
    void SelectMission(std::size_t city, std::size_t group, std::size_t mission);
    // Clears what cannot be active when the city or group has nothing to offer.
    void SelectFirstIncompleteGroup(std::size_t city);
    void SelectFirstIncompleteMission(std::size_t city, std::size_t group);
    void StepMission(int step);
    void StepCity(int step);

    void ReadSavedProgress();
    std::optional<JsonNode> LoadCatalogue(std::string_view source);
    void MergeSavedProgress(std::string_view source);
    void ReportCatalogueProblems(std::string_view source, const std::vector<std::string>& problems);

    static inline Ref<LevelsManager> instance_;

    std::vector<City> cities_;
    std::optional<Place> activeCity_;
    std::optional<Place> activeGroup_;
    std::optional<Place> activeMission_;
    std::string savedLevelDataJson_;
    std::string catalogueSource_;
    // Stand-ins handed out while nothing is active.
    City noCity_;
    MissionGroup noGroup_;
    Mission noMission_;
};

}  // namespace longshot
