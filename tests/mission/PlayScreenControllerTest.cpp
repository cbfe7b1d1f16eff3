/*
 * Drives a PlayScreenController frame by frame and checks how a mission ends: when a failure or a
 * success takes effect, which of two results wins and what follows. The fixture steps one frame
 * and starts the game, so each test begins with a running mission. A test then reports a result or
 * presses a button, lets game time pass and reads the controller's flags, the saved key and the
 * log. Interstitials are counted by their log line.
 */
#include <gtest/gtest.h>

#include "aiming/PlayerLook.h"
#include "content/LevelsManager.h"
#include "economy/EnergyManager.h"
#include "economy/SoundManager.h"
#include "mission/Citizen.h"
#include "mission/MissionFixture.h"
#include "mission/MissionScenes.h"
#include "mission/PlayScreenController.h"
#include "mission/TargetScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/save/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"

namespace longshot {
namespace {

using GameOverType = Enums::GameOverType;

constexpr const char* kInterstitial = "PlayScreenController: showing an interstitial";

class PlayScreenControllerTest : public testing::MissionFixture {
  protected:
    // This frame already puts the clock at 0.1 s, which a test comparing absolute times has to
    // add.
    PlayScreenControllerTest() {
        Step();
        screen().StartGame();
    }
    // Frames of 0.1 s until `seconds` of game time have passed.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kStep + 0.5)); }
    bool Completed() { return levels().ActiveMission().Completed; }
    // Looks only for the key, so it tells that progress was written, not what was written.
    bool Saved() { return engine().prefs().HasKey(LevelsManager::kPrefsKey); }
    EnergyManager& energy() { return *screen().EnergyMngr.get(); }
};

TEST_F(PlayScreenControllerTest, AFailureStopsTheMissionThreeSecondsLater) {
    screen().FailedMission(GameOverType::CitizenDead);
    // StepSeconds adds 0.5 before truncating because 2.9 / 0.1 may come out just under 29. These
    // 29 frames and the 2 below bracket the 3 s wait.
    StepSeconds(2.9);
    EXPECT_TRUE(screen().IsGameStarted) << "the player can still look and shoot";
    StepSeconds(0.2);
    EXPECT_FALSE(screen().IsGameStarted);
    EXPECT_FALSE(Completed());
}

TEST_F(PlayScreenControllerTest, ReportsRepeatedEveryFrameKeepOnePendingFailure) {
    const std::size_t before = engine().sequences().runningCount();
    // 200 frames are 20 s, far past the 3 s wait. If each report restarted the wait, the loop
    // would run out with the game still started.
    for (int frame = 0; frame < 200 && screen().IsGameStarted; ++frame) {
        screen().FailedMission(GameOverType::Timing);
        EXPECT_LE(engine().sequences().runningCount(), before + 1);
        EXPECT_TRUE(screen().IsFailurePending());
        Step();
    }
    EXPECT_FALSE(screen().IsGameStarted);
    EXPECT_NEAR(engine().time().time(), 0.1 + 3.0, 0.15) << "3 s after the first report";
}

TEST_F(PlayScreenControllerTest, TheBulletCameraLeadsToASavedSuccessAndALaterInterstitial) {
    screen().BulletCamActivated();
    engine().time().SetTimeScale(0);  // the flight
    // 30 frames are 3 s of real time but no game time, so a delay counted on the real clock would
    // already have completed the mission.
    Step(30);
    EXPECT_FALSE(Completed()) << "frozen game time holds the success back";
    engine().time().SetTimeScale(1);
    // Together with the next 0.2 s this brackets the delay: the success is recorded between 0.4
    // and 0.6 s of game time.
    StepSeconds(0.4);
    EXPECT_FALSE(Completed());
    StepSeconds(0.2);
    EXPECT_TRUE(Completed());
    EXPECT_TRUE(Saved());
    EXPECT_FALSE(screen().IsGameStarted) << "looking stops at once";
    EXPECT_EQ(LogCount(kInterstitial), 0u);
    StepSeconds(3.1);
    EXPECT_EQ(LogCount(kInterstitial), 1u);
}

TEST_F(PlayScreenControllerTest, TheBulletCameraLocksTheLookForItsFlight) {
    GameObject& rig = engine().CreateObject("Look");
    auto& look = rig.AddComponent<PlayerLook>();
    auto& camera = engine().CreateObject("BulletCam").AddComponent<Camera>();
    screen().PlyrLook = RefTo(look);
    screen().BulletCam = RefTo(camera);
    screen().BulletCamActivated();
    EXPECT_TRUE(look.DontMove);
    screen().BulletCamDeactivated();
    EXPECT_FALSE(look.DontMove);
    EXPECT_FALSE(camera.enabled());
    // PlyrLook still refers to the destroyed component, so the next activation has to cope with a
    // reference whose object is gone.
    engine().Destroy(rig);
    Step();
    screen().BulletCamActivated();  // a scene without a look still gets its success
    StepSeconds(0.6);
    EXPECT_TRUE(Completed());
}

TEST_F(PlayScreenControllerTest, TheFirstResultIsKept) {
    screen().FailedMission(GameOverType::Escaped);
    screen().SucceedMission();
    EXPECT_FALSE(Completed());
    EXPECT_FALSE(Saved());
    EXPECT_TRUE(Logged("mission already failed; success not recorded"));
    // Past the 3 s wait, so the failure has run its course and any interstitial tied to a success
    // would have had time to show.
    StepSeconds(3.1);
    EXPECT_FALSE(screen().IsGameStarted);
    EXPECT_EQ(LogCount(kInterstitial), 0u);
}

TEST_F(PlayScreenControllerTest, ASuccessCancelsAFailureStartedWhileItSettles) {
    screen().SucceedMission();
    screen().FailedMission(GameOverType::Escaped);
    // Longer than the 3 s failure wait: a failure that was merely delayed, not cancelled, would
    // have stopped the mission as failed by now.
    StepSeconds(3.5);
    EXPECT_TRUE(Completed());
    EXPECT_FALSE(screen().IsMissionFailed());
    EXPECT_FALSE(screen().IsFailurePending());
}

TEST_F(PlayScreenControllerTest, RestartWithoutEnergyOpensThePopupAndStillShowsAnAd) {
    RegisterMissionScenes(engine().scenes());
    energy().SetEnergy(0);
    screen().RestartMissions();
    EXPECT_EQ(LogCount(kInterstitial), 1u);
    EXPECT_FALSE(engine().scenes().loadPending());
    EXPECT_EQ(energy().Energy(), 0);
    EXPECT_EQ(engine().FindAllNamed("EnergyBuyPopup").size(), 1u);

    // One unit is spent on the replay, 2 to 1. The popup count below stays at 1 because this
    // restart opens no second one.
    energy().SetEnergy(2);
    screen().RestartMissions();
    EXPECT_EQ(LogCount(kInterstitial), 2u);
    EXPECT_TRUE(engine().scenes().loadPending()) << "replays the mission";
    EXPECT_EQ(energy().Energy(), 1);
    EXPECT_EQ(engine().FindAllNamed("EnergyBuyPopup").size(), 1u);
}

TEST_F(PlayScreenControllerTest, TheMissionPlaysTheCityAmbienceAndLeavingBringsBackTheTheme) {
    SoundManager& sound = *screen().SoundMngr.get();
    EXPECT_TRUE(sound.City->playing());
    EXPECT_FALSE(sound.Theme->playing());
    screen().GoToMissionsScreen();
    EXPECT_FALSE(sound.City->playing());
    EXPECT_TRUE(sound.Theme->playing());
}

TEST_F(PlayScreenControllerTest, NoTargetIsAliveOnceEveryBodyIsDeadOrGone) {
    EXPECT_FALSE(screen().IsThereAnyTargetAlive()) << "none at all";
    AddGround();
    Citizen& first = *MakeFigure("Target", {0, 0, 0}).GetComponent<Citizen>();
    GameObject& second = MakeFigure("Target", {2, 0, 0});
    Step();
    EXPECT_TRUE(screen().IsThereAnyTargetAlive());
    first.Death(false, false);
    EXPECT_TRUE(screen().IsThereAnyTargetAlive());
    // No frame is stepped before the next check, so a destroyed target must stop counting at once.
    // The list then holds one entry although two targets were made.
    engine().Destroy(second);
    EXPECT_FALSE(screen().IsThereAnyTargetAlive());
    EXPECT_EQ(screen().Targets.size(), 1u);
    // A body still hidden until its route shows it has not been killed.
    MakeFigure("Target", {4, 0, 0}).SetActive(false);
    EXPECT_TRUE(screen().IsThereAnyTargetAlive());
}

TEST_F(PlayScreenControllerTest, PauseResumeAndTheFireButton) {
    screen().AttemptShoot();
    EXPECT_EQ(LogCount("shoot"), 1u);
    EXPECT_TRUE(screen().IsGameStarted);
    screen().PauseMenu();
    EXPECT_FALSE(screen().IsGameStarted);
    EXPECT_EQ(engine().time().timeScale(), 0);
    // StartGame doubles as resume: it has to restore the time scale that PauseMenu set to 0, or
    // game time would stay frozen.
    screen().StartGame();
    EXPECT_TRUE(screen().IsGameStarted);
    EXPECT_EQ(engine().time().timeScale(), 1);
}

}  // namespace
}  // namespace longshot
