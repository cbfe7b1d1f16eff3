#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "content/City.h"
#include "content/Mission.h"
#include "content/MissionGroup.h"
#include "platform/event/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class Button;
class EnergyManager;
class FieldTable;
class LevelsManager;
class OperationTable;
class Text;

// The mission screen: shows the active city with its map and the active mission's briefing,
// steps through cities and missions, warns when the selected weapon is too weak and starts
// the mission. The selection lives in LevelsManager; the screen redraws from its events.
class MissionScreenController : public Component {
  public:
    static constexpr std::string_view kTypeName = "MissionScreenController";
    static constexpr std::string_view kLoadingScene = "Loading";
    static constexpr std::string_view kWeaponScene = "WeaponScreen";
    static constexpr std::string_view kMapsFolder = "Maps/";
    // A new map comes in this far right of the newest one; older maps trail 990 to the left.
    static constexpr float kMapEntry = 994;
    static constexpr float kMapTrail = 990;
    static constexpr float kSlideSpeed = 5;
    // The city that never shows the mission detail panel.
    static constexpr int kCityWithoutDetail = 1;

    Ref<Button> CityBack;
    Ref<Button> CityNext;
    Ref<Button> LevelBack;
    Ref<Button> LevelNext;
    Ref<Button> StartBtn;
    Ref<Button> DamageRecommendedBtn;
    Ref<Text> CitySelect;
    Ref<Text> LevelHeader;
    Ref<Text> LevelNumberText;
    Ref<Text> MissionDescription;
    Ref<Text> MissionGoal;
    Ref<Text> EnergyConsumeText;
    Ref<Text> RewardCoinText;
    Ref<Text> CompletedText;
    // Shown exactly while the start is locked.
    Ref<GameObject> LockedMark;
    Ref<GameObject> MapLayer;
    std::string EnergyBuyPopup = "Popups/EnergyBuyPopup";      // template path
    std::string DamageAlertPopup = "Popups/DamageAlertPopup";  // template path
    Ref<GameObject> MissionDetail;
    Ref<LevelsManager> LevelsMngr;
    Ref<EnergyManager> EnergyMngr;
    Ref<GameObject> mainScripts;

    // The screen's copies of the active records, as the events last announced them.
    City ActiveCity;
    MissionGroup ActiveMissionGroup;
    Mission ActiveMission;
    std::vector<Ref<GameObject>> Maps;  // oldest first
    Ref<GameObject> LastMap;
    bool TweenMap = false;

    // Once before the first frame: finds the managers, re-selects the first incomplete
    // mission, draws it and follows the three selection events.
    void Start() override;
    // Every frame: the mission lock and the map slide.
    void Update() override;
    // When destroyed: stops following the selection.
    void OnDestroy() override;

    void NextCity();
    void PreviousCity();
    void NextMission();
    void PreviousMission();
    void ChangeMissionGroup(int id);
    // One energy point, an interstitial and the loading scene; with no energy, the energy
    // popup and nothing else.
    void StartGame();
    void DamageRecommendedBtnClicked();
    void BackClicked();

    void UpdateCity(const City& city);
    void UpdateMissionGroup(const MissionGroup& missionGroup);
    void UpdateMission(const Mission& mission);
    void UpdateButtons();

    // The start is allowed on a group's first mission or after the one before it.
    bool IsMissionUnlocked() const;
    bool IsWeaponTooWeak() const;

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    void LogEvent(std::string_view name) const;
    void SpawnPopup(const std::string& path) const;
    void AddMap(const std::string& cityName);
    void SlideMaps(float frameTime);
    void SettleMaps();
    static void PlaceMap(GameObject& map, glm::vec3 position);

    Subscription cityChanged_;
    Subscription groupChanged_;
    Subscription missionChanged_;
};

}  // namespace longshot
