/*
 * Drives the in-game popups through a running mission and checks what their buttons do to time,
 * coins, sound, scenes and outside services. The fixture builds a mission and gets it past its
 * briefing; a test then brings up a popup through the game's own calls or straight from its
 * template, presses a button and steps the engine so that starts, scene loads and removals take
 * effect. Popup, play screen and managers share the engine's time scale and the coin balance, so
 * the tests read those rather than popup internals.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/AdmobManager.h"
#include "content/LevelsManager.h"
#include "economy/CoinManager.h"
#include "economy/EnergyManager.h"
#include "economy/SoundManager.h"
#include "mission/GamePlay.h"
#include "mission/GamePlayFixture.h"
#include "mission/PlayScreenController.h"
#include "mission/PopupGameplay.h"
#include "platform/audio/AudioSource.h"
#include "platform/save/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/Text.h"

namespace longshot {
namespace {

constexpr const char* kStoreLink = "market://details?id=com.longshot.game";

class PopupGameplayTest : public testing::GamePlayFixture {
  protected:
    // The mission is built in the initialiser list because controller is a reference and has to be
    // bound there. The step comes before StartGame so that the new objects have started when the
    // briefing ends.
    PopupGameplayTest() : controller(MakeGamePlay()) {
        Step();
        controller.StartGame();
    }
    // Bypasses the game's own route to a popup. The step lets the new popup start before a button
    // is pressed. The null check is an EXPECT because gtest's ASSERT macros return without a value
    // and so cannot stand in a function that returns one.
    PopupGameplay& Open(const std::string& name) {
        GameObject* popup = engine().templates().Instantiate("Popups/" + name).first();
        EXPECT_NE(popup, nullptr) << name;
        Step();
        return *popup->GetComponent<PopupGameplay>();
    }
    std::string Shown(const std::string& name) { return Label(name).text(); }
    // The cast is to a reference, so a link service that is not the recording one throws
    // std::bad_cast instead of giving a null.
    const RecordedLinks& links() {
        return dynamic_cast<const RecordedLinks&>(engine().services().links());
    }

    GamePlay& controller;
};

TEST_F(PopupGameplayTest, TheCompletePopupShowsAndPaysTheRewardOnEveryCompletion) {
    coins().SetCoin(1000);
    // Each round pays 300 + 50 + 20 = 370, so the balance goes from 1000 to 1370 and then to 1740.
    // The second round covers a mission that is already marked completed, which still earns the
    // full first reward.
    for (int completion = 1; completion <= 2; ++completion) {
        SCOPED_TRACE(completion);
        controller.RateNo();
        Step();
        EXPECT_EQ(engine().time().timeScale(), 0);
        EXPECT_EQ(Shown("txtMissionScore"), "300") << "the first reward, also on a replay";
        EXPECT_EQ(Shown("txtHeadshotScore"), "50");
        EXPECT_EQ(Shown("txtBodyScore"), "20");
        EXPECT_EQ(Shown("txtTotalScore"), "370");
        EXPECT_EQ(coins().Coin(), 1000 + 370 * completion);
        EXPECT_TRUE(levels().ActiveMission().Completed);
        EXPECT_TRUE(engine().prefs().HasKey(LevelsManager::kPrefsKey)) << "saved";
        // More frames with the popup open must not pay again.
        Step(5);
        EXPECT_EQ(coins().Coin(), 1000 + 370 * completion) << "pays once, when it starts";
        // The old popup has to go before the next round, or the lookups by name could read its
        // labels instead of the new ones.
        engine().Destroy(Named("LevelCompletePopup"));
        Step();
    }
}

TEST_F(PopupGameplayTest, ThePausePopupFreezesTimeAndResumeRestoresIt) {
    // Sets IsGameStarted, so that the check after the resume shows a state that was really put
    // back.
    screen().StartGame();
    controller.BtnPause();  // the sniper pause button also pauses the play screen
    // Both pause calls run for one press, yet the count below allows just one popup.
    screen().PauseMenu();
    Step();
    EXPECT_TRUE(EventLogged("Pause_button_GamePlayScreen"));
    EXPECT_EQ(Popups("PausePopup"), 1u);
    EXPECT_EQ(engine().time().timeScale(), 0);
    EXPECT_EQ(Shown("txtPauseTarget"), "en goal 0");
    EXPECT_EQ(Shown("txtPauseDetail"), "en description 0");
    Named("PausePopup").GetComponent<PopupGameplay>()->BtnResume();
    // Time and the play screen are back as soon as BtnResume returns; the popup itself is gone
    // only after the next step.
    EXPECT_EQ(engine().time().timeScale(), 1);
    EXPECT_TRUE(screen().IsGameStarted) << "the play screen runs again";
    EXPECT_TRUE(EventLogged("Resume_button_GamePlayScreen"));
    Step();
    EXPECT_EQ(Popups("PausePopup"), 0u) << "closed";
}

TEST_F(PopupGameplayTest, ResumeLeavesAPlayScreenWithAResultStopped) {
    screen().StartGame();
    screen().FailedMission(Enums::GameOverType::CitizenDead);
    StepSeconds(3.1);
    // An ASSERT, because the rest means nothing unless the failed result has already stopped the
    // play screen.
    ASSERT_FALSE(screen().IsGameStarted);
    // Time must run again here too, but resuming may not restart a mission that already has its
    // result.
    Open("PausePopup").BtnResume();
    EXPECT_EQ(engine().time().timeScale(), 1);
    EXPECT_FALSE(screen().IsGameStarted);
}

TEST_F(PopupGameplayTest, LeaveButtonsKeepTimeFrozenAndTheReplaySpendsNoEnergy) {
    const struct {
        void (PopupGameplay::*press)();
        const char* scene;
        const char* event;
        bool themeBack;
    } cases[] = {
        {&PopupGameplay::BtnMainMenu, "MainMenu", "Home_button_GamePlayScreen", true},
        {&PopupGameplay::BtnNext, "MissionScreen", "NextLevel_button_GamePlayScreen", true},
        {&PopupGameplay::BtnReplay, "Loading", "Restart_button_GamePlayScreen", false},
    };
    std::string loaded;
    for (const auto& c : cases) {
        engine().scenes().Register(c.scene, [&loaded, c](Engine&) { loaded = c.scene; });
    }
    // The host carries the sound and energy managers. The references taken below are used across
    // three scene loads, so the host has to survive them.
    engine().DontDestroyOnLoad(host());
    SoundManager& sound = *host().GetComponent<SoundManager>();
    const EnergyManager& energy = *host().GetComponent<EnergyManager>();
    const int energyBefore = energy.Energy();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // Starts each case with the theme silent and the city sound on, so a playing theme
        // afterwards can only come from this press. The replay is expected to leave the theme off.
        sound.Theme->Stop();
        sound.City->Play();
        const int coinsBefore = coins().Coin();
        (Open("LevelFailPopup").*c.press)();
        Step();
        EXPECT_EQ(loaded, c.scene);
        EXPECT_EQ(engine().time().timeScale(), 0) << "the next scene sets it";
        EXPECT_TRUE(EventLogged(c.event));
        EXPECT_EQ(sound.Theme->playing(), c.themeBack);
        EXPECT_EQ(coins().Coin(), coinsBefore);
        EXPECT_EQ(Popups("LevelFailPopup"), 0u);
    }
    EXPECT_EQ(energy.Energy(), energyBefore) << "a replay spends no energy";
}

TEST_F(PopupGameplayTest, RateShareAndVideoReachTheirServices) {
    PopupGameplay& popup = Open("LevelCompletePopup");
    popup.BtnRate();
    // Comparing with a whole one-element list also proves that the press opened the link once.
    EXPECT_EQ(links().opened(), std::vector<std::string>{kStoreLink});
    popup.Share();
    const auto& shared = dynamic_cast<const RecordedShares&>(engine().services().share()).shared();
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].title, "Hey, look what a fantastic game I found! Check it out");
    EXPECT_EQ(shared[0].text, "https://play.example/store/apps/details?id=com.longshot.game");
    popup.WatchVideo();
    // The flag is static while the amount sits on the manager instance; both have to be set for
    // the 500 coin reward.
    EXPECT_TRUE(AdmobManager::isCash);
    EXPECT_EQ(AdmobManager::Instance()->cashReward, 500);
    for (const char* event : {"Rate_button_GamePlayScreen", "Share_button_GamePlayScreen",
                              "Watch_Video_button_GamePlayScreen"}) {
        EXPECT_TRUE(EventLogged(event)) << event;
    }
}

TEST_F(PopupGameplayTest, TheStoreSettingsFallBackWithALogLine) {
    const struct {
        const char* name;
        const char* json;  // null: no file
        const char* link;
        const char* logged;
    } cases[] = {
        {"another app", R"({"AppId": "org.example.other", "DetailsPage": "https://x"})",
         "market://details?id=org.example.other", nullptr},
        {"no file", nullptr, kStoreLink, "The store settings \"store\" could not be read"},
        {"no app id", R"({"DetailsPage": "https://x"})", kStoreLink,
         "store: \"AppId\" missing or not text; using \"com.longshot.game\""},
        {"not an object", "[1, 2]", kStoreLink, "store: \"AppId\" missing or not text"},
    };
    // One popup serves every case while the file changes under it, so the settings must be read at
    // the press and not when the popup starts.
    PopupGameplay& popup = Open("LevelFailPopup");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.json != nullptr) {
            resources.Write("store.json", c.json);
        } else {
            std::filesystem::remove(resources.path() / "store.json");
        }
        popup.BtnRate();
        // The recorded links pile up over the cases, so only the newest belongs to this one.
        EXPECT_EQ(links().opened().back(), c.link);
        if (c.logged != nullptr) {
            EXPECT_TRUE(Logged(c.logged));
        }
    }
}

}  // namespace
}  // namespace longshot
