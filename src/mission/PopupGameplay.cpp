/*
 * Runs the popup shown over a mission, in one of three kinds chosen by the popup field: pause,
 * success or failure. Awake collects the managers, then Start stops game time, asks for ads and
 * does the work of its kind: pause fills in the mission texts, success pays the reward and saves.
 * From there the button handlers act; those that resume, replay or leave also destroy the popup,
 * while rating, sharing and watching a video keep it open.
 */
#include "mission/PopupGameplay.h"

#include <array>

#include "ads/AdmobManager.h"
#include "ads/StorePage.h"
#include "content/LevelsManager.h"
#include "economy/CoinManager.h"
#include "economy/SaturatingAdd.h"
#include "economy/SoundManager.h"
#include "mission/GamePlay.h"
#include "mission/HostManager.h"
#include "mission/PlayScreenController.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Text.h"

namespace longshot {

namespace {

constexpr std::string_view kMainMenuScene = "MainMenu";
constexpr std::string_view kMissionScreenScene = "MissionScreen";
constexpr std::string_view kLoadingScene = "Loading";

// An empty reference is skipped, so a popup may leave out labels it does not use.
void Show(const Ref<Text>& label, std::string text) {
    if (label) {
        label->SetText(std::move(text));
    }
}

}  // namespace

// The unnamed parameter only picks this overload by its type. The array is static, so the returned
// span stays valid after the call.
std::span<const std::string_view> EnumNames(PopupGameplay::Popup) {
    static constexpr std::array<std::string_view, 3> kNames = {"Pause", "LevelUp", "LevelFail"};
    return kNames;
}

void PopupGameplay::Awake() {
    if (GameObject* host = engine().FindWithTag("MainScripts")) {
        mainScripts = host->ref();
    } else {
        log().Warning("PopupGameplay: no object tagged \"MainScripts\"");
    }
    levelMngr = ManagerOn<LevelsManager>(mainScripts.get());
    CoinMngr = ManagerOn<CoinManager>(mainScripts.get());
    SoundMngr = ManagerOn<SoundManager>(mainScripts.get());
}

void PopupGameplay::Start() {
    // Every kind freezes the game, failure included; of the buttons here only BtnResume sets the
    // scale back to 1.
    engine().time().SetTimeScale(0);
    ShowAds();
    switch (popup) {
        case Popup::Pause:
            ShowPauseTexts();
            break;
        case Popup::LevelUp:
            // Payment comes with the opening of the popup, not with a button, so each new success
            // popup pays again.
            PayLevelReward();
            break;
        case Popup::LevelFail:
            break;
    }
}

void PopupGameplay::ShowAds() {
    if (AdmobManager* ads = AdmobManager::Instance()) {
        ads->ShowInterstitial();
        ads->ShowAdMobBannerTopRight();
        ads->ShowAdMobBannerBottomRight();
    }
}

void PopupGameplay::ShowPauseTexts() {
    if (!levelMngr) {
        return;
    }
    Show(txtPauseTarget, levelMngr->ActiveMission().Goal);
    Show(txtPauseDetail, levelMngr->ActiveMission().Description);
}

void PopupGameplay::PayLevelReward() {
    if (!levelMngr) {
        log().Warning("PopupGameplay: no LevelsManager; no reward is paid");
        return;
    }
    // The first reward, also on a replay: the level mode pays it every time.
    const int mission = levelMngr->ActiveMission().FirstReward.Coin;
    // Without a GamePlay instance both shot scores count as 0 and the mission reward stands alone.
    const int head = GamePlay::ins != nullptr ? GamePlay::ins->headShotScore : 0;
    const int body = GamePlay::ins != nullptr ? GamePlay::ins->bodyShotScore : 0;
    // A mission reward of 500 with 100 for head shots and 50 for body shots gives 650. Plain + is
    // avoided because signed overflow is undefined in C++.
    const int total = SaturatingAdd(SaturatingAdd(mission, head), body);
    Show(txtMissionScore, std::to_string(mission));
    Show(txtHeadshotScore, std::to_string(head));
    Show(txtBodyScore, std::to_string(body));
    Show(txtTotalScore, std::to_string(total));
    if (CoinMngr) {
        CoinMngr->SetCoin(SaturatingAdd(CoinMngr->Coin(), total));
    } else {
        log().Warning("PopupGameplay: no CoinManager; the reward is not paid");
    }
    // Completed is set before SaveGame so that the save can include it, and this happens with or
    // without a CoinManager.
    levelMngr->ActiveMission().Completed = true;
    levelMngr->SaveGame();
}

void PopupGameplay::BtnResume() {
    LogEvent("Resume_button_GamePlayScreen");
    engine().time().SetTimeScale(1);
    if (GameObject* object = engine().FindWithTag(PlayScreenController::kTag)) {
        auto* screen = object->GetComponent<PlayScreenController>();
        // A mission that already has a result is not started again; the popup then only closes and
        // time runs on.
        if (screen != nullptr && !screen->IsMissionFailed() && !screen->IsMissionSucceeded()) {
            screen->StartGame();
        }
    }
    Close();
}

void PopupGameplay::BtnMainMenu() {
    LogEvent("Home_button_GamePlayScreen");
    LeaveTo(kMainMenuScene);
}

void PopupGameplay::BtnNext() {
    LogEvent("NextLevel_button_GamePlayScreen");
    LeaveTo(kMissionScreenScene);
}

void PopupGameplay::BtnReplay() {
    LogEvent("Restart_button_GamePlayScreen");
    // Loads the scene directly rather than through LeaveTo, so a replay does not switch to the
    // menu music.
    engine().scenes().LoadScene(kLoadingScene);
    Close();
}

void PopupGameplay::BtnRate() {
    LogEvent("Rate_button_GamePlayScreen");
    StorePage::OpenStoreIn(engine());
}

void PopupGameplay::Share() {
    LogEvent("Share_button_GamePlayScreen");
    const StorePage page = StorePage::Load(engine().resources(), log());
    engine().services().share().Share(kShareTitle, page.WebLink());
}

void PopupGameplay::WatchVideo() {
    LogEvent("Watch_Video_button_GamePlayScreen");
    // The flag and the amount are set before the video is requested. No coins are added here, and
    // without an ad manager only the flag changes.
    AdmobManager::isCash = true;
    if (AdmobManager* ads = AdmobManager::Instance()) {
        ads->RewardAmount(kVideoReward);
        ads->ShowRewardedVideo();
    }
}

// Game time stays frozen: the next scene sets it.
void PopupGameplay::LeaveTo(std::string_view scene) {
    if (SoundMngr) {
        SoundMngr->ToMenuMusic();
    }
    engine().scenes().LoadScene(scene);
    Close();
}

// The handlers that close the popup do so last, as this destroys the object that holds the
// component.
void PopupGameplay::Close() {
    engine().Destroy(gameObject());
}

// Events travel through the ad manager and are dropped without a message when there is none.
void PopupGameplay::LogEvent(const std::string& name) {
    if (AdmobManager* ads = AdmobManager::Instance()) {
        ads->LogEvent(name);
    }
}

// Manager references written by name before Awake do not last, because Awake assigns all three
// anew.
const FieldTable& PopupGameplay::Fields() {
    static constexpr Field fields[] = {
        MakeField<&PopupGameplay::popup>("popup"),
        MakeField<&PopupGameplay::txtPauseTarget>("txtPauseTarget"),
        MakeField<&PopupGameplay::txtPauseDetail>("txtPauseDetail"),
        MakeField<&PopupGameplay::txtMissionScore>("txtMissionScore"),
        MakeField<&PopupGameplay::txtHeadshotScore>("txtHeadshotScore"),
        MakeField<&PopupGameplay::txtBodyScore>("txtBodyScore"),
        MakeField<&PopupGameplay::txtTotalScore>("txtTotalScore"),
        MakeField<&PopupGameplay::CoinMngr>("CoinMngr"),
        MakeField<&PopupGameplay::levelMngr>("levelMngr"),
        MakeField<&PopupGameplay::SoundMngr>("SoundMngr"),
        MakeField<&PopupGameplay::mainScripts>("mainScripts"),
    };
    static const FieldTable table{fields};
    return table;
}

// The strings are separate from the C++ names, so renaming a method does not change the name it is
// listed under.
const OperationTable& PopupGameplay::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&PopupGameplay::BtnResume>("BtnResume"),
        MakeOperation<&PopupGameplay::BtnMainMenu>("BtnMainMenu"),
        MakeOperation<&PopupGameplay::BtnNext>("BtnNext"),
        MakeOperation<&PopupGameplay::BtnReplay>("BtnReplay"),
        MakeOperation<&PopupGameplay::BtnRate>("BtnRate"),
        MakeOperation<&PopupGameplay::Share>("Share"),
        MakeOperation<&PopupGameplay::WatchVideo>("WatchVideo"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
