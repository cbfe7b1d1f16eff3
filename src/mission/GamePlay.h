#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class FieldTable;
class LevelsManager;
class OperationTable;
class SoundManager;
class Text;

// The controller of one mission in the mission scene: shows the active mission's layout, flies
// the intro camera to the mission's viewpoint and freezes game time at the briefing until the
// player starts, counts the kills, and turns the two result flags into one result sequence
// (4 s of game time, an event, then the fail popup, or the rate-us window and the complete
// popup). One per mission scene, reachable through `ins`.
//
// An active mission without a layout entry, or a layout without startPos or startCam, is one
// error line naming the group and the mission; the controller then shows no layout, leaves the
// player and the intro camera where they are and skips the fly-in: the briefing comes at once,
// with game time frozen as at the camera's arrival.
// The scene's set-up (GameController) starts after this controller and also aims the intro
// camera, at its target's camera anchor, so in a sniper mission the target's anchor wins.
class GamePlay : public Component {
  public:
    static constexpr std::string_view kTypeName = "GamePlay";
    static constexpr double kResultWait = 4;  // game seconds

    // One mission's layout.
    struct Levels {
        Ref<GameObject> levelObj;
        Ref<GameObject> startPos;
        int totalTarget = 1;
        Ref<GameObject> startCam;
        static const FieldTable& Fields();
    };
    // One group's layouts, by mission id.
    struct MissionGroups {
        std::vector<Levels> Missions;
        static const FieldTable& Fields();
    };

    static inline GamePlay* ins = nullptr;
    static inline bool isMissionFailed = false;
    static inline bool isMissionCompleted = false;
    static inline int enemyDeadCount = 0;
    static inline bool isStartLerpCam = false;

    std::vector<MissionGroups> missionGroups;  // by group id
    int headShotScore = 0;
    int bodyShotScore = 0;
    int totalenemies = 0;
    Ref<GameObject> player;
    Ref<GameObject> winControls;
    Ref<GameObject> winMain;
    Ref<GameObject> winRateUs;
    std::string winPause = "Popups/PausePopup";
    std::string winLevelFail = "Popups/LevelFailPopup";
    std::string winLevelComplete = "Popups/LevelCompletePopup";
    Ref<GameObject> winInstruction;
    Ref<Text> missionNoText;
    Ref<Text> missionTitleText;
    Ref<Text> missionDetailText;
    Ref<GameObject> lerpCam;
    float lerpSpeed = 1;
    bool isFinished = false;
    Ref<Text> txtTarget;
    Ref<LevelsManager> levelMngr;
    Ref<GameObject> lerpCamTarget;  // the anchor the intro camera flies to; may be empty
    Ref<SoundManager> SoundMngr;

    // When created: the managers, the active layout shown, the player and the intro camera at
    // its start, the ambience.
    void Awake() override;
    // Once before the first frame: the briefing window and the fly-in.
    void Start() override;
    // Every frame: the result flags, then the fly-in.
    void Update() override;
    // When destroyed: `ins` empties if it was this one; the static flags stay.
    void OnDestroy() override;

    // Once for each kill of a live enemy: counts it, marks whether it was the last one and
    // refreshes the counter.
    void OnDieEnemy();
    // Ends the briefing (or cuts the fly-in short) and starts play at normal speed.
    void StartGame();
    void BtnPause();
    void RateYes();
    void RateNo();
    void TimeHandler();
    // The timed result sequences: after `t` game seconds the first one to finish its wait
    // shows its popup; the other ends silently.
    void GameOver(double t);
    void LevelComplete(double t);

    bool HasLayout() const { return Layout() != nullptr; }
    // "Mission " and the number shown for a mission id: id + 1, at least two digits.
    static std::string MissionNumber(int missionId);
    // "Levels/" + city id + "/" + group id + "/" + mission id + suffix, for the result events.
    std::string ResultEvent(std::string_view suffix) const;

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    // The layout found when created; null when there was none fit to play.
    const Levels* Layout() const;
    bool FindActiveLayout();
    void ShowActiveLayout();
    void PlaceAtStart();
    void ShowBriefingTexts();
    void AdvanceFlyIn();
    bool FinishWith(std::string_view suffix, std::string_view line);
    void CreatePopup(const std::string& path);
    void LogEvent(const std::string& name);

    // The static flags as fields, for the driver.
    bool IsMissionFailedFlag() const { return isMissionFailed; }
    void SetMissionFailedFlag(bool raised) { isMissionFailed = raised; }
    bool IsMissionCompletedFlag() const { return isMissionCompleted; }
    void SetMissionCompletedFlag(bool raised) { isMissionCompleted = raised; }
    int EnemyDeadCount() const { return enemyDeadCount; }
    void SetEnemyDeadCount(int count) { enemyDeadCount = count; }
    bool IsStartLerpCamFlag() const { return isStartLerpCam; }
    void SetStartLerpCamFlag(bool running) { isStartLerpCam = running; }

    // Positions of the active layout in missionGroups; -1 without a usable one.
    int layoutGroup_ = -1;
    int layoutMission_ = -1;
};

}  // namespace longshot
