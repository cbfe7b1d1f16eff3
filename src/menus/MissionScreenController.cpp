/*
 * Keeps the mission screen in step with the selection held by LevelsManager. Start draws the
 * current city, group and mission once, then subscribes to their change events; the arrow handlers
 * only log and ask the manager to move, and the redraw follows from the events, whose handlers
 * store a copy of the new record. UpdateMission relies on the city and group copies being current,
 * because the mission counter and the arrows read them. A city change also brings in a new map,
 * which Update slides towards the centre frame by frame until SettleMaps destroys the older ones.
 */
#include "menus/MissionScreenController.h"

#include <algorithm>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "ads/AdmobManager.h"
#include "content/LevelsManager.h"
#include "content/WeaponsManager.h"
#include "economy/EnergyManager.h"
#include "menus/MenuActions.h"
#include "mission/HostManager.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace longshot {

namespace {

// Widgets are optional on this screen: this helper and the two after it turn a missing one into no
// output instead of a null access.
void SetText(const Ref<Text>& label, std::string text) {
    if (label) {
        label->SetText(std::move(text));
    }
}

void SetInteractable(const Ref<Button>& button, bool on) {
    if (button) {
        button->SetInteractable(on);
    }
}

void Show(GameObject* object, bool on) {
    if (object != nullptr) {
        object->SetActive(on);
    }
}

}  // namespace

// Without a LevelsManager this returns before anything is drawn or subscribed, and the arrow
// handlers later find LevelsMngr empty and do nothing beyond logging.
void MissionScreenController::Start() {
    if (GameObject* host = engine().FindWithTag("MainScripts")) {
        mainScripts = host->ref();
    } else {
        log().Warning(
            "MissionScreenController: no object tagged \"MainScripts\"; the screen "
            "stays empty");
    }
    LevelsMngr = ManagerOn<LevelsManager>(mainScripts.get());
    EnergyMngr = ManagerOn<EnergyManager>(mainScripts.get());
    if (!LevelsMngr) {
        return;
    }
    // The selection is refreshed before the handlers are subscribed, so an event raised by this
    // call does not reach the screen and the first drawing adds one map, not two.
    LevelsMngr->UpdateSelectedMission();
    UpdateCity(LevelsMngr->ActiveCity());
    // Stored ahead of UpdateMission, which prints this group's size and compares it with the
    // mission's Id for the arrows.
    ActiveMissionGroup = LevelsMngr->ActiveMissionGroup();
    UpdateMission(LevelsMngr->ActiveMission());
    missionChanged_ =
        LevelsMngr->MissionChanged.Subscribe([this](const Mission& m) { UpdateMission(m); });
    groupChanged_ = LevelsMngr->MissionGroupChanged.Subscribe(
        [this](const MissionGroup& g) { UpdateMissionGroup(g); });
    cityChanged_ = LevelsMngr->CityChanged.Subscribe([this](const City& c) { UpdateCity(c); });
}

// The subscribed lambdas hold a raw this, so they must be dropped here; an event raised later
// would otherwise call into a destroyed component.
void MissionScreenController::OnDestroy() {
    missionChanged_.Reset();
    groupChanged_.Reset();
    cityChanged_.Reset();
}

void MissionScreenController::Update() {
    // Polled rather than driven by an event, so a completion recorded in the manager unlocks the
    // button at the next frame without a redraw.
    SetInteractable(StartBtn, IsMissionUnlocked());
    Show(LockedMark.get(), !IsMissionUnlocked());
    if (TweenMap) {
        // Real time: a mission scene may leave the game clock stopped behind it.
        SlideMaps(engine().time().unscaledDeltaTime());
    }
}

// Mission Ids start at 0 and double as indexes into the group's Missions: Id 3 needs
// Missions[2].Completed. A negative Id, or one greater than the group's size, counts as locked.
bool MissionScreenController::IsMissionUnlocked() const {
    if (ActiveMission.Id == 0) {
        return true;
    }
    // The manager's records, not the copy: a completion while the screen is open counts.
    const MissionGroup& group =
        LevelsMngr && LevelsMngr->ActiveMissionGroup().Id == ActiveMissionGroup.Id
            ? LevelsMngr->ActiveMissionGroup()
            : ActiveMissionGroup;
    // A negative Id wraps to a huge index in this cast, so the sign and the bound are both tested
    // before Missions is indexed.
    const auto before = static_cast<std::size_t>(ActiveMission.Id - 1);
    return ActiveMission.Id > 0 && before < group.Missions.size() &&
           group.Missions[before].Completed;
}

// The comparison is strict: Health 100 against Damage 100 raises no warning, Health 101 does. With
// no weapons manager or no selected weapon the answer is false.
bool MissionScreenController::IsWeaponTooWeak() const {
    const WeaponsManager* weapons = WeaponsManager::Instance();
    const Weapon* weapon = weapons != nullptr ? weapons->SelectedWeapon() : nullptr;
    return weapon != nullptr && ActiveMission.Health > weapon->Damage();
}

// Changes no label itself; the new city arrives through the CityChanged handler. The other step
// handlers work the same way with their own events.
void MissionScreenController::NextCity() {
    LogEvent("NextCity_Button_MissionScreen");
    if (LevelsMngr) {
        LevelsMngr->NextCity();
    }
}

void MissionScreenController::PreviousCity() {
    LogEvent("PreviousCity_Button_MissionScreen");
    if (LevelsMngr) {
        LevelsMngr->PreviousCity();
    }
}

void MissionScreenController::NextMission() {
    LogEvent("NextMission_Button_MissionScreen");
    if (LevelsMngr) {
        LevelsMngr->NextMission();
    }
}

void MissionScreenController::PreviousMission() {
    LogEvent("PreviousMission_Button_MissionScreen");
    if (LevelsMngr) {
        LevelsMngr->PreviousMission();
    }
}

void MissionScreenController::ChangeMissionGroup(int id) {
    if (LevelsMngr) {
        LevelsMngr->ChangeMissionGroup(id);
    }
}

void MissionScreenController::StartGame() {
    // A missing manager is treated like no energy. Returning here also means that the start event
    // and the interstitial belong to real starts only.
    if (!EnergyMngr || EnergyMngr->Energy() <= 0) {
        SpawnPopup(EnergyBuyPopup);
        return;
    }
    // The energy is dealt with before the ad and the scene load, so it is settled by the time the
    // screen begins to leave.
    EnergyMngr->PlayGame();
    if (AdmobManager* ads = AdmobManager::Instance()) {
        ads->ShowInterstitial();
    }
    LogEvent("Start_Game_Button_MissionScreen");
    engine().scenes().LoadSceneAsync(kLoadingScene);
}

void MissionScreenController::DamageRecommendedBtnClicked() {
    SpawnPopup(DamageAlertPopup);
}

void MissionScreenController::BackClicked() {
    LogEvent("Back_Button_MissionScreen");
    engine().scenes().LoadSceneAsync(kWeaponScene);
}

// The city arrows are not refreshed here; they follow ActiveCity at the next UpdateButtons, which
// UpdateMission calls.
void MissionScreenController::UpdateCity(const City& city) {
    ActiveCity = city;
    SetText(CitySelect, city.Name);
    Show(MissionDetail.get(), city.Id != kCityWithoutDetail);
    AddMap(city.Name);
}

// Replaces only the copy. The mission counter and the level arrows take up the new group at the
// next UpdateMission.
void MissionScreenController::UpdateMissionGroup(const MissionGroup& missionGroup) {
    ActiveMissionGroup = missionGroup;
}

// The copy is stored first because UpdateButtons, called at the end, reads ActiveMission rather
// than the argument.
void MissionScreenController::UpdateMission(const Mission& mission) {
    ActiveMission = mission;
    SetText(LevelHeader, mission.Name);
    SetText(MissionDescription, mission.Description);
    SetText(MissionGoal, mission.Goal);
    // Ids start at 0, so the shown number is one higher: Id 2 in a group of 5 reads "3/5".
    SetText(LevelNumberText, std::to_string(mission.Id + 1) + "/" +
                                 std::to_string(ActiveMissionGroup.Missions.size()));
    SetText(EnergyConsumeText, std::to_string(mission.EnergyConsume));
    // Completed is taken from the record passed in, so a completion made while the screen is open
    // changes this figure and the mark below only at the next UpdateMission.
    SetText(RewardCoinText, std::to_string(mission.Completed ? mission.ReplayReward.Coin
                                                             : mission.FirstReward.Coin));
    if (CompletedText) {
        Show(&CompletedText->gameObject(), mission.Completed);
    }
    UpdateButtons();
}

// The selected weapon is read at this moment, so a different choice shows in the warning button
// only after another call.
void MissionScreenController::UpdateButtons() {
    // Neighbours are looked up by Id plus or minus one, so city Ids have to be consecutive; a gap
    // would disable the arrow there.
    const bool hasNextCity = LevelsMngr && LevelsMngr->GetCityWithId(ActiveCity.Id + 1) != nullptr;
    const bool hasPreviousCity =
        LevelsMngr && LevelsMngr->GetCityWithId(ActiveCity.Id - 1) != nullptr;
    SetInteractable(CityNext, hasNextCity);
    SetInteractable(CityBack, hasPreviousCity);
    SetInteractable(LevelBack, ActiveMission.Id > 0);
    // Both sides are signed and wide, so adding 1 cannot overflow and an empty group simply
    // disables the arrow. With 3 missions, Id 1 gives 3 > 2 and Id 2 gives 3 > 3, the end of the
    // list.
    SetInteractable(LevelNext, static_cast<long long>(ActiveMissionGroup.Missions.size()) >
                                   static_cast<long long>(ActiveMission.Id) + 1);
    if (DamageRecommendedBtn) {
        Show(&DamageRecommendedBtn->gameObject(), IsWeaponTooWeak());
    }
}

void MissionScreenController::LogEvent(std::string_view name) const {
    LogMenuEvent(*this, name);
}

// A template that cannot be made costs a warning and no popup; the caller is not told.
void MissionScreenController::SpawnPopup(const std::string& path) const {
    if (auto made = engine().templates().Instantiate(path); !made) {
        log().Warning("MissionScreenController: popup \"" + path +
                      "\" could not be made: " + made.error);
    }
}

// The city's name is also the last part of the template path, so renaming a city needs a template
// of the same name.
void MissionScreenController::AddMap(const std::string& cityName) {
    const std::string path = std::string(kMapsFolder) + cityName;
    auto made = engine().templates().Instantiate(path, MapLayer.get());
    GameObject* map = made.first();
    // On failure Maps, LastMap and TweenMap keep their values, so the previous map stays and a
    // slide under way goes on.
    if (!made || map == nullptr) {
        log().Warning("MissionScreenController: city map \"" + path +
                      "\" could not be made: " + made.error);
        return;
    }
    // Measured from where the newest map is now, not from the centre, so quick city changes keep
    // their spacing: a map still at x = 400 puts the next one at 1394. With no live map to follow,
    // the new one starts at the centre.
    const glm::vec3 at = LastMap && !Maps.empty()
                             ? LastMap->transform().localPosition() + glm::vec3(kMapEntry, 0, 0)
                             : glm::vec3(0);
    map->transform().SetLocalScale(glm::vec3(1));
    auto* rect = map->GetComponent<RectTransform>();
    if (rect == nullptr) {
        rect = &map->AddComponent<RectTransform>();
    }
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    rect->pivot = {0.5f, 0.5f};
    // The rectangle has to exist by now, because PlaceMap sets anchoredPosition only when it finds
    // one.
    PlaceMap(*map, at);
    Maps.push_back(map->ref());
    LastMap = map->ref();
    TweenMap = true;
}

// Each frame covers a share of the distance that is left. At 0.02 s the share is 5 * 0.02 = 0.1,
// so x goes from 994 to 894.6. The clamp makes a frame of 0.2 s or longer land on the centre
// instead of overshooting it.
void MissionScreenController::SlideMaps(float frameTime) {
    if (!LastMap) {
        TweenMap = false;
        return;
    }
    const glm::vec3 at = LastMap->transform().localPosition();
    // Covering a share each time never quite arrives, so the last unit is snapped. A first map,
    // which starts at the centre, ends its slide here at once.
    if (glm::length(at) <= 1.0f) {
        SettleMaps();
        return;
    }
    PlaceMap(*LastMap.get(),
             glm::mix(at, glm::vec3(0), std::clamp(kSlideSpeed * frameTime, 0.0f, 1.0f)));
    // Runs from newest to oldest so that each map follows a neighbour already moved this frame:
    // with the newest at 894.6, the one before it goes to -95.4. A pair with a destroyed map is
    // skipped.
    for (std::size_t i = Maps.size(); i-- > 1;) {
        if (Maps[i - 1] && Maps[i]) {
            PlaceMap(*Maps[i - 1].get(),
                     Maps[i]->transform().localPosition() - glm::vec3(kMapTrail, 0, 0));
        }
    }
}

// LastMap must be alive when this is called; SlideMaps has checked it.
void MissionScreenController::SettleMaps() {
    TweenMap = false;
    PlaceMap(*LastMap.get(), glm::vec3(0));
    // AddMap appends, so the last entry is LastMap, and stopping at one entry leaves it standing.
    // An entry whose object is already gone is just dropped.
    while (Maps.size() > 1) {
        if (GameObject* oldest = Maps.front().get()) {
            engine().Destroy(*oldest);
        }
        Maps.erase(Maps.begin());
    }
}

// The layout pass places a widget by its rectangle, so the slide moves both.
void MissionScreenController::PlaceMap(GameObject& map, glm::vec3 position) {
    map.transform().SetLocalPosition(position);
    if (auto* rect = map.GetComponent<RectTransform>()) {
        rect->anchoredPosition = {position.x, position.y};
    }
}

// The local statics are built on the first call and shared by all instances. The two read-only
// entries are backed by methods, so they hold no stored value; the Active records are not listed.
const FieldTable& MissionScreenController::Fields() {
    static constexpr Field fields[] = {
        MakeField<&MissionScreenController::CityBack>("CityBack"),
        MakeField<&MissionScreenController::CityNext>("CityNext"),
        MakeField<&MissionScreenController::LevelBack>("LevelBack"),
        MakeField<&MissionScreenController::LevelNext>("LevelNext"),
        MakeField<&MissionScreenController::StartBtn>("StartBtn"),
        MakeField<&MissionScreenController::DamageRecommendedBtn>("DamageRecommendedBtn"),
        MakeField<&MissionScreenController::CitySelect>("CitySelect"),
        MakeField<&MissionScreenController::LevelHeader>("LevelHeader"),
        MakeField<&MissionScreenController::LevelNumberText>("LevelNumberText"),
        MakeField<&MissionScreenController::MissionDescription>("MissionDescription"),
        MakeField<&MissionScreenController::MissionGoal>("MissionGoal"),
        MakeField<&MissionScreenController::EnergyConsumeText>("EnergyConsumeText"),
        MakeField<&MissionScreenController::RewardCoinText>("RewardCoinText"),
        MakeField<&MissionScreenController::CompletedText>("CompletedText"),
        MakeField<&MissionScreenController::LockedMark>("LockedMark"),
        MakeField<&MissionScreenController::MapLayer>("MapLayer"),
        MakeField<&MissionScreenController::EnergyBuyPopup>("EnergyBuyPopup"),
        MakeField<&MissionScreenController::DamageAlertPopup>("DamageAlertPopup"),
        MakeField<&MissionScreenController::MissionDetail>("MissionDetail"),
        MakeField<&MissionScreenController::LevelsMngr>("LevelsMngr"),
        MakeField<&MissionScreenController::EnergyMngr>("EnergyMngr"),
        MakeField<&MissionScreenController::mainScripts>("mainScripts"),
        MakeField<&MissionScreenController::Maps>("Maps"),
        MakeField<&MissionScreenController::LastMap>("LastMap"),
        MakeField<&MissionScreenController::TweenMap>("TweenMap"),
        MakeReadOnly<&MissionScreenController::IsMissionUnlocked>("IsMissionUnlocked"),
        MakeReadOnly<&MissionScreenController::IsWeaponTooWeak>("IsWeaponTooWeak"),
    };
    static const FieldTable table{fields};
    return table;
}

// The strings are the names by which callers reach these methods, so they must stay in step with
// whatever uses them.
const OperationTable& MissionScreenController::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&MissionScreenController::NextCity>("NextCity"),
        MakeOperation<&MissionScreenController::PreviousCity>("PreviousCity"),
        MakeOperation<&MissionScreenController::NextMission>("NextMission"),
        MakeOperation<&MissionScreenController::PreviousMission>("PreviousMission"),
        MakeOperation<&MissionScreenController::ChangeMissionGroup>("ChangeMissionGroup"),
        MakeOperation<&MissionScreenController::StartGame>("StartGame"),
        MakeOperation<&MissionScreenController::DamageRecommendedBtnClicked>(
            "DamageRecommendedBtnClicked"),
        MakeOperation<&MissionScreenController::BackClicked>("BackClicked"),
        MakeOperation<&MissionScreenController::UpdateButtons>("UpdateButtons"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
