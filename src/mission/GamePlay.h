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
    void OnDestroy() override;

    void OnDieEnemy();
    void StartGame();
    void BtnPause();
    void RateYes();
    void RateNo();
    void TimeHandler();
    void GameOver(double t);
    void LevelComplete(double t);

    static const FieldTable& Fields();
    static const OperationTable& Operations();
};

}  // namespace longshot
