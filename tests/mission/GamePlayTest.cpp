/*
 * Follows a mission from its briefing to its result: layout and camera fly-in, start of play, kill
 * counting, the delayed ending and the rating step. MakeGamePlay wakes the controller, the next
 * frame fills the briefing, and StartGame hides it and sets normal speed. Results are raised
 * through static flags that the controller picks up in a later frame and acts on after 4 s of game
 * time. Since that delay runs in game time, frozen time holds an ending back, and tests of endings
 * have to reach play first.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "aiming/ScopeHandler.h"
#include "aiming/ShootBullet.h"
#include "content/LevelsManager.h"
#include "economy/SoundManager.h"
#include "mission/GamePlay.h"
#include "mission/GamePlayFixture.h"
#include "mission/GlobalValue.h"
#include "platform/audio/AudioSource.h"
#include "platform/save/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace longshot {
namespace {

class GamePlayTest : public testing::GamePlayFixture {
  protected:
    glm::vec3 CameraAt() { return Named("LerpCam").transform().position(); }
    // Tied to mission 0, which the fixture selects; a test of another mission has to look up its
    // own anchor.
    glm::vec3 AnchorAt() { return Named("Level0Cam").transform().position(); }
    // The briefing reached: the fly-in ended and game time stopped.
    void FlyIn() {
        // The fixture resets isStartLerpCam to false, so a frame runs first to let the flight
        // begin; waiting for false any earlier could succeed at once. A failed ASSERT here leaves
        // this helper but not the calling test.
        Step();
        ASSERT_TRUE(StepUntil([] { return !GamePlay::isStartLerpCam; }));
    }
    // Play under way: past the briefing at normal speed.
    GamePlay& Playing() {
        GamePlay& controller = MakeGamePlay();
        // One frame lets the controller set up the briefing, and StartGame then cuts the fly-in
        // short, so callers need not wait for the camera.
        Step();
        controller.StartGame();
        return controller;
    }
};

TEST_F(GamePlayTest, MissionNumbersHaveAtLeastTwoDigits) {
    const struct {
        int id;
        // The shown number is the id plus one, padded to two digits and never cut: 8 gives "09"
        // and 99 gives "100". The largest 32-bit int must give 2147483648, so the addition has to
        // be done in a wider type.
        const char* shown;
    } cases[] = {{0, "Mission 01"},  {8, "Mission 09"},   {9, "Mission 10"},
                 {11, "Mission 12"}, {99, "Mission 100"}, {2147483647, "Mission 2147483648"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GamePlay::MissionNumber(c.id), c.shown);
    }
}

TEST_F(GamePlayTest, TheActiveLayoutIsShownAndThePlayerStandsAtItsStart) {
    // Selected before the controller is made, because the layout is chosen as it wakes.
    ASSERT_TRUE(levels().SelectMissionWithIds(2, 0, 1).ok());
    GamePlay& controller = MakeGamePlay();
    EXPECT_EQ(GamePlay::ins, &controller);
    // Everything up to the sound checks is read before a frame has run, so it is the work of Awake
    // alone.
    EXPECT_TRUE(Named("Level1").activeSelf());
    EXPECT_FALSE(Named("Level0").activeSelf());
    EXPECT_FALSE(Named("OtherLevel").activeSelf()) << "only one layout of all groups";
    const Transform& start = Named("Level1Start").transform();
    EXPECT_EQ(player().transform().position(), start.position());
    EXPECT_GT(std::abs(glm::dot(player().transform().rotation(), start.rotation())), 0.9999f);
    EXPECT_TRUE(Named("LerpCam").activeSelf());
    EXPECT_EQ(CameraAt(), start.position());
    EXPECT_EQ(controller.totalenemies, 3);
    const SoundManager& sound = *host().GetComponent<SoundManager>();
    EXPECT_FALSE(sound.Theme->playing());
    EXPECT_TRUE(sound.City->playing());

    // Windows and texts follow in the first frame. Mission id 1 is shown as "Mission 02", while
    // the catalogue texts carry the id itself.
    Step();
    EXPECT_FALSE(Named("WinMain").activeSelf());
    EXPECT_FALSE(Named("WinControls").activeSelf());
    EXPECT_TRUE(Named("WinInstruction").activeSelf());
    EXPECT_EQ(Label("MissionNoText").text(), "Mission 02");
    EXPECT_EQ(Label("MissionTitleText").text(), "en goal 1");
    EXPECT_EQ(Label("MissionDetailText").text(), "en description 1");
    EXPECT_TRUE(controller.lerpCamTarget.get() == &Named("Level1Cam"));
}

TEST_F(GamePlayTest, TheFlyInReachesTheAnchorAndFreezesTime) {
    MakeGamePlay();
    // The camera starts at Level0Start, about 11.83 units from its anchor, so one frame should
    // leave about 10.65.
    const float before = glm::distance(CameraAt(), AnchorAt());
    Step();
    EXPECT_NEAR(glm::distance(CameraAt(), AnchorAt()), 0.9f * before, 1e-3f)
        << "a tenth of the way in a frame of 0.1 s";
    FlyIn();
    EXPECT_LE(glm::distance(CameraAt(), AnchorAt()), 0.1f);
    // The flight ends near the anchor and not exactly on it, so the rotation is allowed a little
    // more slack than where an object is placed directly.
    EXPECT_GT(std::abs(glm::dot(Named("LerpCam").transform().rotation(),
                                Named("Level0Cam").transform().rotation())),
              0.999f);
    EXPECT_EQ(engine().time().timeScale(), 0);
    const double frozenAt = engine().time().time();
    const glm::vec3 stoppedAt = CameraAt();
    // Frames keep running while the time scale is 0, so unchanged time and camera show that the
    // briefing really holds.
    Step(30);
    EXPECT_EQ(engine().time().time(), frozenAt) << "the briefing waits in frozen time";
    EXPECT_EQ(CameraAt(), stoppedAt);
    EXPECT_TRUE(Named("WinInstruction").activeSelf());
}

TEST_F(GamePlayTest, StartGameDuringTheFlyInStopsTheCameraAndPlaysAtNormalSpeed) {
    GamePlay& controller = MakeGamePlay();
    // Three frames are too few to arrive; the ASSERT makes sure the flight is still under way when
    // StartGame interrupts it.
    Step(3);
    ASSERT_TRUE(GamePlay::isStartLerpCam);
    const glm::vec3 stoppedAt = CameraAt();
    controller.StartGame();
    EXPECT_FALSE(GamePlay::isStartLerpCam);
    EXPECT_FALSE(Named("LerpCam").activeSelf());
    EXPECT_FALSE(Named("WinInstruction").activeSelf());
    EXPECT_TRUE(Named("WinMain").activeSelf());
    EXPECT_TRUE(Named("WinControls").activeSelf());
    Step(10);
    // The camera object is inactive by now but keeps its position, so movement after the start
    // would show here.
    EXPECT_EQ(CameraAt(), stoppedAt);
    EXPECT_EQ(engine().time().timeScale(), 1);
}

TEST_F(GamePlayTest, OnlyTheKillThatMeetsTheTotalIsTheLast) {
    GamePlay& controller = Playing();
    GameObject& scope = engine().CreateObject("Scope");
    auto& handler = scope.AddComponent<ScopeHandler>();
    auto& slider = engine().CreateObject("ZoomSlider").AddComponent<Slider>();
    slider.SetMaxValue(100);
    slider.SetMinValue(10);
    handler.zoomSlider = RefTo(slider);
    engine().CreateObject("Bullet").AddComponent<ShootBullet>();
    // The layout asks for 3 kills. The match is on equality: 3/3 sets lastEnemy and leaves the
    // zoom at 30, while 4/3 clears the flag again and resets the zoom as an ordinary kill does.
    const struct {
        const char* counter;
        bool last;
        float zoomAfter;  // a kill that is not the last one puts the scope back to 100
    } kills[] = {{"1/3", false, 100}, {"2/3", false, 100}, {"3/3", true, 30}, {"4/3", false, 100}};
    int count = 0;
    for (const auto& kill : kills) {
        SCOPED_TRACE(kill.counter);
        // Zoomed in anew before each kill; otherwise the 100 left by the previous one would hide
        // whether this kill reset it.
        slider.SetValue(30);
        controller.OnDieEnemy();
        ++count;
        EXPECT_EQ(Label("TxtTarget").text(), kill.counter);
        EXPECT_EQ(ShootBullet::lastEnemy, kill.last);
        EXPECT_EQ(slider.value(), kill.zoomAfter);
        EXPECT_TRUE(Logged("Enemy Dead Count: " + std::to_string(count)));
    }
}

TEST_F(GamePlayTest, AFailureAfterACompletionEndsSilently) {
    GamePlay& controller = Playing();
    // Raised by hand in place of a real last kill. The frame after it consumes the flag and starts
    // the delay.
    GamePlay::isMissionCompleted = true;
    Step();
    EXPECT_FALSE(GamePlay::isMissionCompleted) << "consumed";
    StepSeconds(1);
    // Raised about 1.1 s after the completion, inside its delay. Another 2.8 s makes 3.9 s, just
    // short of the ending, and the next 0.3 s passes the 4 s mark.
    GamePlay::isMissionFailed = true;
    StepSeconds(2.8);
    EXPECT_FALSE(Logged("Mission Completed")) << "4 s of game time first";
    StepSeconds(0.3);
    EXPECT_EQ(LogCount("Mission Completed"), 1u);
    EXPECT_TRUE(EventLogged("Levels/2/0/0_Completed"));
    EXPECT_TRUE(Named("WinRateUs").activeSelf()) << "never rated";
    // The total is now about 6.2 s, so the failure's own 4 s, begun near 1.1 s, are over as well
    // and its silence is not merely a matter of waiting.
    StepSeconds(2);
    EXPECT_TRUE(controller.isFinished);
    EXPECT_FALSE(Logged("Game Over"));
    EXPECT_FALSE(Logged("_Failed"));
    EXPECT_EQ(Popups("LevelFailPopup"), 0u);
    EXPECT_EQ(Popups("LevelCompletePopup"), 0u) << "the rate-us window comes first";
}

TEST_F(GamePlayTest, AResultRaisedInFrozenTimeWaitsForPlay) {
    GamePlay& controller = MakeGamePlay();
    // Changed after the controller woke with mission 0, so the event shows that the path is read
    // when the result is reported and not remembered from the start.
    ASSERT_TRUE(levels().SelectMissionWithIds(2, 0, 1).ok());  // the event names this one
    FlyIn();
    GamePlay::isMissionFailed = true;
    // 100 frames of 0.1 s would be far more than the delay if it ran in real time.
    Step(100);
    EXPECT_FALSE(Logged("Game Over"));
    controller.StartGame();
    // Slightly more than 4 s, because the delay begins to count when play resumes.
    StepSeconds(4.1);
    EXPECT_EQ(LogCount("Game Over"), 1u);
    EXPECT_TRUE(EventLogged("Levels/2/0/1_Failed"));
    EXPECT_EQ(Popups("LevelFailPopup"), 1u);
}

TEST_F(GamePlayTest, ARatedGameGoesStraightToTheCompletePopup) {
    // Stored before the ending, where it decides between the rate-us window and the popup.
    GlobalValue::SetGameRated(engine().prefs(), 1);
    Playing();
    GamePlay::isMissionCompleted = true;
    StepSeconds(4.2);
    EXPECT_FALSE(Named("WinRateUs").activeSelf());
    // The event is logged although no window was shown and no button pressed: skipping the
    // question takes the same path as answering no.
    EXPECT_TRUE(EventLogged("Rate_No_button_GamePlayScreen"));
    EXPECT_EQ(Popups("LevelCompletePopup"), 1u);
}

// Sees what the store holds at the moment a link opens.
class RatingProbe : public LinkOpener {
  public:
    // Keeps references to the store and the list, so both must be alive whenever a link is opened.
    RatingProbe(const PrefsStore& prefs, std::vector<std::string>& seen)
        : prefs_(prefs), seen_(seen) {}

  protected:
    // Reads the rating inside the call and puts it in the same string as the link. That fixes the
    // order of the two steps, which a look at the store after RateYes() could not show.
    void OpenChecked(const std::string& link) override {
        seen_.push_back(link + " rated=" + std::to_string(GlobalValue::GameRated(prefs_)));
    }

  private:
    const PrefsStore& prefs_;
    std::vector<std::string>& seen_;
};

TEST_F(GamePlayTest, RateYesStoresTheRatingBeforeTheStorePageOpens) {
    std::vector<std::string> seen;
    // The services take ownership of the probe, so the test reads the results through its own
    // list.
    engine().services().SetLinks(std::make_unique<RatingProbe>(engine().prefs(), seen));
    GamePlay& controller = Playing();
    controller.RateYes();
    EXPECT_EQ(seen, std::vector<std::string>{"market://details?id=com.longshot.game rated=1"});
    EXPECT_TRUE(EventLogged("Rate_Yes_button_GamePlayScreen"));
    // Yes also passes through the step that logs the "No" event and opens the complete popup.
    EXPECT_TRUE(EventLogged("Rate_No_button_GamePlayScreen"));
    EXPECT_EQ(Popups("LevelCompletePopup"), 1u);
}

TEST_F(GamePlayTest, WithoutAUsableLayoutTheBriefingComesAtOnce) {
    // Each case takes away one piece that a layout needs: the groups, the missions, the start or
    // the camera anchor. The last two leave a layout entry in place, so their message names the
    // missing part.
    const struct {
        const char* name;
        void (*spoil)(GamePlay&);
        const char* logged;
    } cases[] = {
        {"no groups", [](GamePlay& c) { c.missionGroups.clear(); },
         "GamePlay: no layout for group 0, mission 0"},
        {"no missions", [](GamePlay& c) { c.missionGroups[0].Missions.clear(); },
         "GamePlay: no layout for group 0, mission 0"},
        {"no startPos", [](GamePlay& c) { c.missionGroups[0].Missions[0].startPos.reset(); },
         "GamePlay: the layout for group 0, mission 0 has no startPos"},
        {"no startCam", [](GamePlay& c) { c.missionGroups[0].Missions[0].startCam.reset(); },
         "GamePlay: the layout for group 0, mission 0 has no startCam"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine().time().SetTimeScale(1);
        player().transform().SetPosition({1, 2, 3});
        GamePlay* controller = nullptr;
        {
            // Encloses the batch inside MakeGamePlay and so keeps the controller asleep until the
            // layout has been spoiled. It wakes at the closing brace, which is why the log can be
            // checked right after it.
            Engine::AwakeBatch batch(engine());
            controller = &MakeGamePlay();
            c.spoil(*controller);
        }
        EXPECT_TRUE(Logged(c.logged));
        EXPECT_FALSE(controller->HasLayout());
        // The marker position set above and the camera's position from MakeGamePlay must both
        // survive, as there is no start to move them to.
        EXPECT_EQ(player().transform().position(), glm::vec3(1, 2, 3)) << "stays put";
        EXPECT_EQ(CameraAt(), glm::vec3(0, 30, 30));
        Step();
        // A single frame is enough: with no flight to wait for, time is frozen straight away.
        EXPECT_FALSE(GamePlay::isStartLerpCam);
        EXPECT_EQ(engine().time().timeScale(), 0) << "frozen as on arrival";
        EXPECT_TRUE(Named("WinInstruction").activeSelf());
        EXPECT_EQ(Label("MissionNoText").text(), "Mission 01");
        controller->StartGame();
        EXPECT_EQ(engine().time().timeScale(), 1) << "and plays from there";
        // Clear the stage for the next case.
        for (GameObject* object : engine().RootObjects()) {
            // Objects are found by name, so windows, labels and layouts of this case must go
            // before the next one creates the same names. The player, the host and the fixture's
            // standing objects are kept for reuse, and the controller is destroyed separately
            // below.
            if (object != &player() && object != &host() &&
                object->GetComponent<GamePlay>() == nullptr && object->name() != "Shooting" &&
                object->name() != "PlayScreenController") {
                engine().Destroy(*object);
            }
        }
        engine().Destroy(controller->gameObject());
        // Gives the engine a frame to carry out the removals before the next controller is built.
        Step();
    }
}

}  // namespace
}  // namespace longshot
