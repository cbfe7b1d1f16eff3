/*
 * Builds the mission tree of cities, groups and missions from a catalogue resource, lays the
 * player's saved completion flags over it by position, and tracks which city, group and mission
 * are active. Awake reads the saved text, parses the catalogue and then selects; that order
 * matters because the merge inside the parse works from the text already in memory. SaveGame goes
 * the other way, turning the tree back into JSON and joining it with saved entries that the tree
 * has no place for. The active records are held as indices plus the Id each had when chosen, so
 * after a re-read UpdateActiveDatas or UpdateSelectedMission has to run before they can be relied
 * on. Moves pass through the three Select methods, which store the place first and raise the
 * matching event second.
 */
#include "content/LevelsManager.h"

#include <algorithm>
#include <utility>

#include "content/LanguageManager.h"
#include "content/MissionCatalogueCheck.h"
#include "content/ProblemReport.h"
#include "platform/json/JsonNode.h"
#include "platform/json/RecordFromJson.h"
#include "platform/log/Log.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/save/PrefsStore.h"
#include "platform/scene/Engine.h"

namespace longshot {
namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The saved progress as a document, or nothing with the reason it is not one.
std::optional<JsonNode> ParseProgress(std::string_view text, std::string& whyNot) {
    const auto parsed = JsonNode::Parse(text);
    if (!parsed) {
        whyNot = "not valid JSON (" + parsed.error().message + ")";
        return std::nullopt;
    }
    // Only the top level is checked here. A wrong list or flag further down is counted by
    // MergeSavedProgress, so one bad entry does not cost the player the rest of the save.
    if (!parsed.root()["Cities"].IsArray()) {
        whyNot = "it holds no \"Cities\" array";
        return std::nullopt;
    }
    return parsed.root();
}

// One flag per mission in catalogue order; the saved entries beyond the catalogue follow as
// they were, so a shorter or missing catalogue never erases progress.
JsonNode MissionsProgress(const MissionGroup& group, const JsonNode& saved) {
    JsonNode missions = JsonNode::MakeArray();
    for (const Mission& mission : group.Missions) {
        missions.Add(JsonNode(mission.Completed));
    }
    // With 3 missions in the catalogue and 5 saved flags, the loop above writes flags 0 to 2 and
    // this one copies saved entries 3 and 4 as they are. When the save is the shorter one, the
    // loop does not run.
    for (std::size_t k = group.Missions.size(); k < saved.Count(); ++k) {
        missions.Add(saved[k]);
    }
    return missions;
}

JsonNode GroupsProgress(const City& city, const JsonNode& saved) {
    JsonNode groups = JsonNode::MakeArray();
    for (std::size_t j = 0; j < city.MissionGroups.size(); ++j) {
        JsonNode group = JsonNode::MakeObject();
        // The saved list can be shorter than the city, or missing on a first save, and is indexed
        // without a check. This counts on JsonNode answering a missing element with a node that
        // has no entries.
        group.Set("Missions", MissionsProgress(city.MissionGroups[j], saved[j]["Missions"]));
        groups.Add(group);
    }
    // Groups past the end of the catalogue's list keep their whole saved node, with whatever else
    // it holds; groups the catalogue does have are rebuilt with nothing but "Missions".
    for (std::size_t j = city.MissionGroups.size(); j < saved.Count(); ++j) {
        groups.Add(saved[j]);
    }
    return groups;
}

// The nesting written here (Cities, MissionGroups, Missions, flag) is the one MergeSavedProgress
// walks, and entries carry no ids. Reordering a catalogue therefore moves saved flags to other
// missions; appending at the end of a list does not.
JsonNode Progress(const std::vector<City>& cities, const JsonNode& saved) {
    JsonNode all = JsonNode::MakeArray();
    for (std::size_t i = 0; i < cities.size(); ++i) {
        JsonNode city = JsonNode::MakeObject();
        city.Set("MissionGroups", GroupsProgress(cities[i], saved[i]["MissionGroups"]));
        all.Add(city);
    }
    for (std::size_t i = cities.size(); i < saved.Count(); ++i) {
        all.Add(saved[i]);
    }
    JsonNode root = JsonNode::MakeObject();
    root.Set("Cities", all);
    return root;
}

// A city without groups is passed over, since any_of is false for an empty list. When no city
// qualifies the last one is returned, so a player who has finished still has a city; nothing is
// returned only for an empty catalogue.
std::optional<std::size_t> FirstIncompleteCity(const std::vector<City>& cities) {
    if (cities.empty()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < cities.size(); ++i) {
        const auto& groups = cities[i].MissionGroups;
        if (std::any_of(groups.begin(), groups.end(),
                        [](const MissionGroup& group) { return !group.Completed; })) {
            return i;
        }
    }
    return cities.size() - 1;
}

// A group counts as done once its last mission is; one without missions has nothing to play.
bool IsGroupDone(const MissionGroup& group) {
    return group.Missions.empty() || group.Missions.back().Completed;
}

// For groups done, done, open the result is 2; for three done groups it is also 2, the last one.
// That fallback can be a group without missions, which SelectFirstIncompleteMission handles by
// clearing the active mission.
std::optional<std::size_t> FirstIncompleteGroup(const City& city) {
    const auto& groups = city.MissionGroups;
    if (groups.empty()) {
        return std::nullopt;
    }
    const auto found = std::find_if_not(groups.begin(), groups.end(), IsGroupDone);
    return found != groups.end() ? static_cast<std::size_t>(found - groups.begin())
                                 : groups.size() - 1;
}

// Gaps count: flags true, false, true give 1, even though IsGroupDone takes the same group as done
// because of its last flag. With all flags true the last mission is given, so a finished group can
// still be replayed.
std::optional<std::size_t> FirstIncompleteMission(const MissionGroup& group) {
    const auto& missions = group.Missions;
    if (missions.empty()) {
        return std::nullopt;
    }
    const auto found = std::find_if(missions.begin(), missions.end(),
                                    [](const Mission& mission) { return !mission.Completed; });
    return found != missions.end() ? static_cast<std::size_t>(found - missions.begin())
                                   : missions.size() - 1;
}

template <typename Record, typename Matches>
std::optional<std::size_t> FirstWhere(const std::vector<Record>& records, Matches matches) {
    const auto found = std::find_if(records.begin(), records.end(), matches);
    if (found == records.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - records.begin());
}

std::optional<std::size_t> CityWithId(const std::vector<City>& cities, int id) {
    return FirstWhere(cities, [id](const City& city) { return city.Id == id; });
}

std::optional<std::size_t> GroupWithId(const City& city, int id) {
    return FirstWhere(city.MissionGroups,
                      [id](const MissionGroup& group) { return group.Id == id; });
}

// The position `step` away from a record's Id, when a list of `count` has one there. Ids come
// from a file, so the sum is taken wide and checked both ways.
std::optional<std::size_t> PositionFrom(int id, int step, std::size_t count) {
    // With 5 records, Id 3 and step +1 give position 4, while Id 4 and step +1 give 5, which is
    // past the end; Id 0 and step -1 give -1 and are refused too. A step of 0 just checks that the
    // Id is a valid position.
    const long long target = static_cast<long long>(id) + step;
    if (target < 0 || static_cast<unsigned long long>(target) >= count) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(target);
}

// Listeners get their own copy: one of them may re-read the catalogue while the others wait.
template <typename Record>
void Announce(const Event<const Record&>& event, const Record& record) {
    // The copy can be a whole city with its groups and missions, so it is made only when someone
    // will receive it.
    if (event.HasListeners()) {
        const Record announced = record;
        event.Raise(announced);
    }
}

}  // namespace

// The instance is published first, so code reached from the later steps, such as event listeners,
// can already find this manager. Reading the save has to come before the parse: with the text
// still empty, the merge would return at once and the missions would show no progress.
void LevelsManager::Awake() {
    instance_ = RefTo(*this);
    ReadSavedProgress();
    const LanguageManager* languages = LanguageManager::Instance();
    // The language manager may not exist yet, or may have no catalogue for its language. Both
    // cases end as an empty view, which picks the first catalogue below.
    const std::string_view active =
        languages != nullptr ? languages->ActiveMissionCatalogue() : std::string_view{};
    ParseAllLevels(active.empty() ? kFirstCatalogue : active);
    UpdateSelectedMission();
}

// This also holds when no catalogue was loaded: the tree is then empty and SaveGame writes the
// earlier saved cities back.
void LevelsManager::OnDestroy() {
    SaveGame();
}

// ---- The catalogue and the saved progress ----

void LevelsManager::ReadSavedProgress() {
    savedLevelDataJson_ = engine().prefs().GetString(kPrefsKey, "");
    if (savedLevelDataJson_.empty()) {
        return;
    }
    std::string whyNot;
    // The parsed document is dropped, as this is only a check. The text itself is what is kept,
    // and the merge and the save each parse it again.
    if (ParseProgress(savedLevelDataJson_, whyNot)) {
        return;
    }
    // The next save would overwrite the only copy.
    engine().prefs().SetString(kUnreadablePrefsKey, savedLevelDataJson_);
    log().Error("Saved mission progress " + Quoted(kPrefsKey) + " is unreadable: " + whyNot +
                "; it is kept under " + Quoted(kUnreadablePrefsKey) +
                " and the missions start with no saved progress");
    // Emptying the text makes the merge skip and makes SaveGame start without earlier entries, so
    // the unreadable text is not met again in this session.
    savedLevelDataJson_.clear();
}

// The list is emptied before anything can fail, so each early return leaves no missions instead of
// those of the previous catalogue. The active places are not touched and still hold indices into
// the old tree; the caller has to reselect afterwards. No event is raised from here.
void LevelsManager::ParseAllLevels(std::string_view source) {
    cities_.clear();
    catalogueSource_ = std::string(source);
    // A document that the resource loader already holds for this source is taken first, which
    // spares reading and parsing the file. Without one, LoadCatalogue does that work and logs its
    // own failure.
    std::optional<JsonNode> root = engine().resources().TakeLent(source);
    if (!root) {
        root = LoadCatalogue(source);
    }
    if (!root) {
        return;
    }
    const std::string file = engine().resources().FileOf(source).string();
    // Validation only reports. The records are built from the same document whatever it finds, so
    // a catalogue with problems can still give playable missions.
    ReportCatalogueProblems(source, ValidateMissionCatalogue(*root));
    cities_ = RecordsFromJson<City>((*root)["Cities"]);
    if (cities_.empty()) {
        log().Error("Mission catalogue " + Quoted(source) + " (" + file +
                    ") holds no cities; there are no missions until a catalogue loads");
        return;
    }
    // The flags go into the records just built, so a merge any earlier would have nothing to write
    // to.
    MergeSavedProgress(source);
}

std::optional<JsonNode> LevelsManager::LoadCatalogue(std::string_view source) {
    const auto text = engine().resources().LoadText(source);
    const std::string file = engine().resources().FileOf(source).string();
    if (!text) {
        log().Error("Mission catalogue " + Quoted(source) + " (" + file +
                    ") could not be read; there are no missions until a catalogue loads");
        return std::nullopt;
    }
    const auto parsed = JsonNode::Parse(*text);
    if (!parsed) {
        log().Error("Mission catalogue " + Quoted(source) + " (" + file + ") is not valid JSON: " +
                    parsed.error().message + "; there are no missions until a catalogue loads");
        return std::nullopt;
    }
    return parsed.root();
}

void LevelsManager::ReportCatalogueProblems(std::string_view source,
                                            const std::vector<std::string>& problems) {
    const std::string subject = "Mission catalogue " + Quoted(source);
    ProblemReport(log(), subject).AddAll(subject + ": ", problems);
}

// Saved flags are matched by position at each level. A readable flag replaces the catalogue's
// value in both directions, so a saved false also clears a mission that the catalogue marks
// completed; a mission with no saved flag keeps the catalogue's value.
void LevelsManager::MergeSavedProgress(std::string_view source) {
    if (savedLevelDataJson_.empty()) {
        return;
    }
    std::string whyNot;
    const auto saved = ParseProgress(savedLevelDataJson_, whyNot);
    if (!saved) {
        log().Error("Saved mission progress is unreadable: " + whyNot + "; it is not merged");
        return;
    }
    bool beyondCatalogue = false;
    std::size_t unreadable = 0;
    // A list the catalogue has no room for is ignored; an entry that is not what its place
    // needs is counted and skipped.
    const auto listOf = [&](const JsonNode& entry, std::string_view key, std::size_t room) {
        // A list of the wrong kind adds one to the count however many missions it stood for, so
        // the number in the warning is of entries, not of missions.
        const JsonNode list = entry[key];
        if (!list.IsArray()) {
            ++unreadable;
        }
        // The flag is accumulated, so one oversized list anywhere is enough, and the message is
        // logged once after the walk.
        beyondCatalogue |= list.Count() > room;
        return list;
    };
    const JsonNode savedCities = (*saved)["Cities"];
    beyondCatalogue |= savedCities.Count() > cities_.size();
    // The smaller of the two counts bounds each loop. With 3 saved cities and 2 in the catalogue,
    // cities 0 and 1 are merged, and the third is left for SaveGame to carry over.
    for (std::size_t i = 0; i < std::min(savedCities.Count(), cities_.size()); ++i) {
        auto& groups = cities_[i].MissionGroups;
        const JsonNode savedGroups = listOf(savedCities[i], "MissionGroups", groups.size());
        for (std::size_t j = 0; j < std::min(savedGroups.Count(), groups.size()); ++j) {
            auto& missions = groups[j].Missions;
            const JsonNode savedMissions = listOf(savedGroups[j], "Missions", missions.size());
            for (std::size_t k = 0; k < std::min(savedMissions.Count(), missions.size()); ++k) {
                if (const auto completed = savedMissions[k].AsBool()) {
                    missions[k].Completed = *completed;
                } else {
                    ++unreadable;
                }
            }
        }
    }
    if (beyondCatalogue) {
        log().Info("Saved mission progress holds cities, groups or missions beyond catalogue " +
                   Quoted(source) + "; they are not used, and kept in the save");
    }
    if (unreadable > 0) {
        log().Warning("Saved mission progress has unreadable entries (" +
                      std::to_string(unreadable) +
                      "); the missions they stand for keep the catalogue's value");
    }
}

// The previous save is parsed again so that entries beyond the current catalogue can be carried
// into the new text. If there is none, an empty node stands in and only the catalogue's missions
// are written.
void LevelsManager::SaveGame() {
    std::string ignored;
    const auto previous =
        savedLevelDataJson_.empty() ? std::nullopt : ParseProgress(savedLevelDataJson_, ignored);
    const JsonNode progress = Progress(cities_, previous ? (*previous)["Cities"] : JsonNode());
    // The member is updated along with the store, because the next merge and the next save start
    // from it and not from the store. A catalogue re-read after a completed mission therefore
    // needs a SaveGame first, or the new flag is lost with the old records.
    savedLevelDataJson_ = progress.Write();
    engine().prefs().SetString(kPrefsKey, savedLevelDataJson_);
}

// ---- The active records ----

const City* LevelsManager::CityAt(std::size_t city) const {
    // This bound check, repeated one level down in GroupAt and MissionAt, lets a place outlive the
    // catalogue it was made for: an index past the end of a shorter list gives null.
    return city < cities_.size() ? &cities_[city] : nullptr;
}

const MissionGroup* LevelsManager::GroupAt(std::size_t city, std::size_t group) const {
    const City* owner = CityAt(city);
    return owner != nullptr && group < owner->MissionGroups.size() ? &owner->MissionGroups[group]
                                                                   : nullptr;
}

const Mission* LevelsManager::MissionAt(std::size_t city, std::size_t group,
                                        std::size_t mission) const {
    const MissionGroup* owner = GroupAt(city, group);
    return owner != nullptr && mission < owner->Missions.size() ? &owner->Missions[mission]
                                                                : nullptr;
}

// Null means that nothing was chosen or that the place no longer exists. The stored Id is not
// compared, so after a re-read an index still in range gives whichever record now sits there,
// until UpdateActiveDatas looks it up by Id.
const City* LevelsManager::ActiveCityRecord() const {
    return activeCity_ ? CityAt(activeCity_->city) : nullptr;
}

const MissionGroup* LevelsManager::ActiveGroupRecord() const {
    return activeGroup_ ? GroupAt(activeGroup_->city, activeGroup_->group) : nullptr;
}

const Mission* LevelsManager::ActiveMissionRecord() const {
    return activeMission_
               ? MissionAt(activeMission_->city, activeMission_->group, activeMission_->mission)
               : nullptr;
}

const City& LevelsManager::ActiveCity() const {
    const City* city = ActiveCityRecord();
    return city != nullptr ? *city : noCity_;
}

const MissionGroup& LevelsManager::ActiveMissionGroup() const {
    const MissionGroup* group = ActiveGroupRecord();
    return group != nullptr ? *group : noGroup_;
}

const Mission& LevelsManager::ActiveMission() const {
    const Mission* mission = ActiveMissionRecord();
    return mission != nullptr ? *mission : noMission_;
}

// The stand-ins are reset before they are handed out for writing, so what was written to one
// never shows as a record later.
Mission& LevelsManager::ActiveMission() {
    if (ActiveMissionRecord() == nullptr) {
        noMission_ = Mission{};
        return noMission_;
    }
    // A non-null record above proves that the place is set and its three indices are in range, so
    // they are used here without further checks.
    const Place& at = *activeMission_;
    return cities_[at.city].MissionGroups[at.group].Missions[at.mission];
}

City& LevelsManager::EditableActiveCity() {
    if (ActiveCityRecord() == nullptr) {
        noCity_ = City{};
        return noCity_;
    }
    return cities_[activeCity_->city];
}

MissionGroup& LevelsManager::EditableActiveGroup() {
    if (ActiveGroupRecord() == nullptr) {
        noGroup_ = MissionGroup{};
        return noGroup_;
    }
    return cities_[activeGroup_->city].MissionGroups[activeGroup_->group];
}

// The place is stored before the event, so a listener that asks for the active city gets the new
// one. The active group and mission are left alone and may belong to another city until the caller
// selects them too. After the event the record pointer must not be used, as a listener may have
// replaced the catalogue.
void LevelsManager::SelectCity(std::size_t city) {
    const City* record = CityAt(city);
    if (record == nullptr) {
        return;
    }
    activeCity_ = Place{city, 0, 0, record->Id};
    Announce(CityChanged, *record);
}

void LevelsManager::SelectGroup(std::size_t city, std::size_t group) {
    const MissionGroup* record = GroupAt(city, group);
    if (record == nullptr) {
        return;
    }
    // The group keeps its own city index instead of relying on the active city, so each of the
    // three places can be resolved alone.
    activeGroup_ = Place{city, group, 0, record->Id};
    Announce(MissionGroupChanged, *record);
}

void LevelsManager::SelectMission(std::size_t city, std::size_t group, std::size_t mission) {
    const Mission* record = MissionAt(city, group, mission);
    if (record == nullptr) {
        return;
    }
    activeMission_ = Place{city, group, mission, record->Id};
    Announce(MissionChanged, *record);
}

void LevelsManager::SelectFirstIncompleteGroup(std::size_t city) {
    const City* record = CityAt(city);
    const auto group = record != nullptr ? FirstIncompleteGroup(*record) : std::nullopt;
    if (!group) {
        // With no group to choose, the old group and mission would belong to another city, so both
        // are cleared. The active city stays, and no event tells of the clearing.
        activeGroup_.reset();
        activeMission_.reset();
        return;
    }
    SelectGroup(city, *group);
    // Indices are passed on, not the record found above, because listeners have run in between.
    // The callee looks the group up again and clears the mission if it is gone.
    SelectFirstIncompleteMission(city, *group);
}

void LevelsManager::SelectFirstIncompleteMission(std::size_t city, std::size_t group) {
    const MissionGroup* record = GroupAt(city, group);
    const auto mission = record != nullptr ? FirstIncompleteMission(*record) : std::nullopt;
    if (!mission) {
        activeMission_.reset();
        return;
    }
    SelectMission(city, group, *mission);
}

// ---- Navigation ----

void LevelsManager::UpdateSelectedMission() {
    const auto city = FirstIncompleteCity(cities_);
    if (!city) {
        activeCity_.reset();
        activeGroup_.reset();
        activeMission_.reset();
        return;
    }
    SelectCity(*city);
    SelectFirstIncompleteGroup(*city);
}

// The mission's Id is taken as its position in the group, which requires Ids counted from 0 in
// file order. In a group of 5, a step of +1 from Id 2 selects index 3, and from Id 4 does nothing.
// The length and the indices come from the active group, so both records have to be active.
void LevelsManager::StepMission(int step) {
    const Mission* mission = ActiveMissionRecord();
    const MissionGroup* group = ActiveGroupRecord();
    if (mission == nullptr || group == nullptr) {
        return;
    }
    if (const auto target = PositionFrom(mission->Id, step, group->Missions.size())) {
        SelectMission(activeGroup_->city, activeGroup_->group, *target);
    }
}

void LevelsManager::NextMission() {
    StepMission(+1);
}

void LevelsManager::PreviousMission() {
    StepMission(-1);
}

// The city's Id is used as its position in the list, as with missions, while the lookups by id
// search for it. A catalogue therefore has to number its cities from 0 in file order for the steps
// to land on neighbours.
void LevelsManager::StepCity(int step) {
    const City* city = ActiveCityRecord();
    if (city == nullptr) {
        return;
    }
    if (const auto target = PositionFrom(city->Id, step, cities_.size())) {
        SelectCity(*target);
        SelectFirstIncompleteGroup(*target);
    }
}

void LevelsManager::NextCity() {
    StepCity(+1);
}

void LevelsManager::PreviousCity() {
    StepCity(-1);
}

void LevelsManager::ChangeMissionGroup(int id) {
    // Choosing the active group again returns early, so the player's current mission is not moved
    // to the first incomplete one and nothing is announced.
    if (const MissionGroup* active = ActiveGroupRecord(); active != nullptr && active->Id == id) {
        return;
    }
    const City* city = ActiveCityRecord();
    if (city == nullptr) {
        return;
    }
    // The index is copied because SelectGroup runs listeners, which may change the active city
    // before the mission is chosen.
    const std::size_t cityPlace = activeCity_->city;
    if (const auto group = GroupWithId(*city, id)) {
        SelectGroup(cityPlace, *group);
        SelectFirstIncompleteMission(cityPlace, *group);
    }
}

// The three lookups are finished before the first selection, which is what lets a refusal leave
// the active records and the listeners untouched. The city and the group are searched by Id, while
// the mission's Id is checked as a position.
Status LevelsManager::SelectMissionWithIds(int cityId, int groupId, int missionId) {
    const auto city = CityWithId(cities_, cityId);
    if (!city) {
        return Refusal{"no city with id " + std::to_string(cityId)};
    }
    const auto group = GroupWithId(cities_[*city], groupId);
    if (!group) {
        return Refusal{"city " + std::to_string(cityId) + " has no group with id " +
                       std::to_string(groupId)};
    }
    const auto mission =
        PositionFrom(missionId, 0, cities_[*city].MissionGroups[*group].Missions.size());
    if (!mission) {
        return Refusal{"group " + std::to_string(groupId) + " of city " + std::to_string(cityId) +
                       " has no mission with id " + std::to_string(missionId)};
    }
    // Each call raises its event at once, so a listener to the city event still sees the previous
    // group and mission as active.
    SelectCity(*city);
    SelectGroup(*city, *group);
    SelectMission(*city, *group, *mission);
    return {};
}

void LevelsManager::UpdateActiveDatas() {
    if (!activeCity_) {
        return;
    }
    // The ids of the records that were active when they were chosen, before any re-read.
    const int cityId = activeCity_->id;
    // The ids are copied up front, since the selections below overwrite the places and run
    // listeners that may do the same.
    const auto groupId = activeGroup_ ? std::optional<int>(activeGroup_->id) : std::nullopt;
    const auto missionId = activeMission_ ? std::optional<int>(activeMission_->id) : std::nullopt;

    const auto city = CityWithId(cities_, cityId);
    if (!city) {
        // Without the city its group and mission have no meaning, as group ids are searched within
        // one city. The whole selection starts afresh.
        log().Warning("The active city " + std::to_string(cityId) +
                      " is not in the catalogue any more; the first incomplete mission is chosen");
        UpdateSelectedMission();
        return;
    }
    // Records that are found again are announced even when their indices have not moved, because
    // their contents are new; after a language switch this is how listeners get the new texts.
    SelectCity(*city);
    // If group Id 7 has moved from index 1 to index 3, the search finds it at 3 and the place is
    // rewritten. If it is gone, or none was active, the city is kept and just the group and
    // mission are chosen anew.
    const auto group = groupId ? GroupWithId(cities_[*city], *groupId) : std::nullopt;
    if (!group) {
        SelectFirstIncompleteGroup(*city);
        return;
    }
    SelectGroup(*city, *group);
    // Missions are found by position: their Id is their place in the group.
    const auto mission =
        missionId
            ? PositionFrom(*missionId, 0, cities_[*city].MissionGroups[*group].Missions.size())
            : std::nullopt;
    if (!mission) {
        SelectFirstIncompleteMission(*city, *group);
        return;
    }
    SelectMission(*city, *group, *mission);
}

// ---- Lookups ----

const City* LevelsManager::GetFirstIncompleteCity() const {
    const auto city = FirstIncompleteCity(cities_);
    return city ? &cities_[*city] : nullptr;
}

// The city may be any City the caller holds, and the pointer leads into that object, so it lasts
// no longer than the argument does.
const MissionGroup* LevelsManager::GetFirstIncompleteMissionGroup(const City& city) const {
    const auto group = FirstIncompleteGroup(city);
    return group ? &city.MissionGroups[*group] : nullptr;
}

const Mission* LevelsManager::GetFirstIncompleteMission(const MissionGroup& missionGroup) const {
    const auto mission = FirstIncompleteMission(missionGroup);
    return mission ? &missionGroup.Missions[*mission] : nullptr;
}

const MissionGroup* LevelsManager::GetMissionGroupWithId(int id) const {
    const City* city = ActiveCityRecord();
    if (city == nullptr) {
        return nullptr;
    }
    const auto group = GroupWithId(*city, id);
    return group ? &city->MissionGroups[*group] : nullptr;
}

const City* LevelsManager::GetCityWithId(int id) const {
    const auto city = CityWithId(cities_, id);
    return city ? &cities_[*city] : nullptr;
}

// The comparison is exact, including letter case, and the first of several equal names wins.
const City* LevelsManager::GetCityWithName(std::string_view name) const {
    const auto city =
        FirstWhere(cities_, [name](const City& record) { return record.Name == name; });
    return city ? &cities_[*city] : nullptr;
}

// The place is not changed, so this can be called to refresh listeners; with nothing active it
// stays silent.
void LevelsManager::OnCityChanged() {
    if (const City* city = ActiveCityRecord()) {
        Announce(CityChanged, *city);
    }
}

void LevelsManager::OnMissionGroupChanged() {
    if (const MissionGroup* group = ActiveGroupRecord()) {
        Announce(MissionGroupChanged, *group);
    }
}

void LevelsManager::OnMissionChanged() {
    if (const Mission* mission = ActiveMissionRecord()) {
        Announce(MissionChanged, *mission);
    }
}

// ---- Tables ----

const FieldTable& LevelsManager::Fields() {
    // The active records are reached in place, so a driver's write lands in the catalogue
    // (e.g. ActiveMission.Completed before SaveGame).
    static const Field fields[] = {
        MakeReadOnly<&LevelsManager::Cities>("Cities"),
        {"ActiveCity", FieldKind::Record, [](const void*) { return FieldValue{}; }, nullptr,
         &City::Fields,
         [](void* owner) -> void* {
             return &static_cast<LevelsManager*>(owner)->EditableActiveCity();
         }},
        {"ActiveMissionGroup", FieldKind::Record, [](const void*) { return FieldValue{}; }, nullptr,
         &MissionGroup::Fields,
         [](void* owner) -> void* {
             return &static_cast<LevelsManager*>(owner)->EditableActiveGroup();
         }},
        {"ActiveMission", FieldKind::Record, [](const void*) { return FieldValue{}; }, nullptr,
         &Mission::Fields,
         [](void* owner) -> void* { return &static_cast<LevelsManager*>(owner)->ActiveMission(); }},
        MakeReadOnly<&LevelsManager::SavedLevelDataJson>("SavedLevelDataJson"),
    };
    // The array and the table are local statics, built at the first call and shared by later ones.
    static const FieldTable table{fields};
    return table;
}

const OperationTable& LevelsManager::Operations() {
    // The names are the strings by which these methods are reached, so renaming a method leaves
    // its name here unchanged unless the string is edited too. SelectMissionWithIds is not in the
    // table and is called directly.
    static constexpr Operation operations[] = {
        MakeOperation<&LevelsManager::ParseAllLevels>("ParseAllLevels"),
        MakeOperation<&LevelsManager::SaveGame>("SaveGame"),
        MakeOperation<&LevelsManager::UpdateSelectedMission>("UpdateSelectedMission"),
        MakeOperation<&LevelsManager::NextMission>("NextMission"),
        MakeOperation<&LevelsManager::PreviousMission>("PreviousMission"),
        MakeOperation<&LevelsManager::NextCity>("NextCity"),
        MakeOperation<&LevelsManager::PreviousCity>("PreviousCity"),
        MakeOperation<&LevelsManager::ChangeMissionGroup>("ChangeMissionGroup"),
        MakeOperation<&LevelsManager::UpdateActiveDatas>("UpdateActiveDatas"),
        MakeOperation<&LevelsManager::OnCityChanged>("OnCityChanged"),
        MakeOperation<&LevelsManager::OnMissionGroupChanged>("OnMissionGroupChanged"),
        MakeOperation<&LevelsManager::OnMissionChanged>("OnMissionChanged"),
    };
    static const OperationTable table{operations};
    return table;
}

const EventTable& LevelsManager::Events() {
    // Each entry ties a name to an event member of the class, so an event added to the class has
    // to be listed here as well before it can be watched by name.
    static constexpr WatchableEvent events[] = {
        MakeWatchable<&LevelsManager::CityChanged>("CityChanged"),
        MakeWatchable<&LevelsManager::MissionGroupChanged>("MissionGroupChanged"),
        MakeWatchable<&LevelsManager::MissionChanged>("MissionChanged"),
    };
    static const EventTable table{events};
    return table;
}

}  // namespace longshot
