#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class CoinManager;
class FieldTable;
class LevelsManager;
class OperationTable;
class SoundManager;
class Text;

// A popup of the mission scene, made from a template by the mission controller: the pause
// popup, the level-complete popup (which pays the reward once, when it starts) or the
// level-fail popup. Game time stands still while it is up; its buttons resume, leave, replay,
// rate, share or offer a rewarded video. Closing destroys the popup's object.
//
// In a sniper mission the pause button also pauses the play screen, so resuming restarts it
// too (StartGame on the object tagged "PlayScreenController"), unless its mission already has
// a result.
class PopupGameplay : public Component {
  public:
    static constexpr std::string_view kTypeName = "PopupGameplay";
    static constexpr int kVideoReward = 500;  // coins
    static constexpr std::string_view kShareTitle =
        "Hey, look what a fantastic game I found! Check it out";

    enum class Popup { Pause = 0, LevelUp = 1, LevelFail = 2 };

    Popup popup = Popup::Pause;
    Ref<Text> txtPauseTarget;
    Ref<Text> txtPauseDetail;
    Ref<Text> txtMissionScore;
    Ref<Text> txtHeadshotScore;
    Ref<Text> txtBodyScore;
    Ref<Text> txtTotalScore;
    Ref<CoinManager> CoinMngr;
    Ref<LevelsManager> levelMngr;
    Ref<SoundManager> SoundMngr;
    Ref<GameObject> mainScripts;

    // When created: the managers of the object tagged "MainScripts".
    void Awake() override;
    // Once before the first frame: time frozen, the ads, then the popup's own content (the
    // level-complete popup pays here).
    void Start() override;

    void BtnResume();
    void BtnMainMenu();
    void BtnNext();
    // Through the loading scene, which loads the mission again; no energy is spent.
    void BtnReplay();
    void BtnRate();
    void Share();
    void WatchVideo();

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    void ShowAds();
    void ShowPauseTexts();
    void PayLevelReward();
    void LeaveTo(std::string_view scene);
    void Close();
    void LogEvent(const std::string& name);
};

std::span<const std::string_view> EnumNames(PopupGameplay::Popup);

}  // namespace longshot
