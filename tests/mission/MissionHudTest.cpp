/*
 * Tests what the mission's panels show and what a success pays. MissionHudTest builds the
 * briefing, success and failure panels from plain labels and checks their texts against the active
 * mission, the language and the coin balance. MissionPanelsTest adds a MissionPanels object and
 * drives the play screen through briefing, bullet flight, success and failure to see which panels
 * and controls are active. Mission state, language and coins outlast a round of a loop, so the
 * rounds set them afresh and remove their panels.
 */
#include <gtest/gtest.h>

#include "content/LanguageManager.h"
#include "content/LevelsManager.h"
#include "economy/CoinManager.h"
#include "mission/BeforeGameInfoHud.h"
#include "mission/FailHud.h"
#include "mission/GamePlayFixture.h"
#include "mission/MissionPanels.h"
#include "mission/PlayScreenController.h"
#include "mission/SuccessHud.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Text.h"

namespace longshot {
namespace {

using GameOverType = Enums::GameOverType;

class MissionHudTest : public testing::GamePlayFixture {
  protected:
    // Labels are looked up by name. Those made under a panel are meant to go when it is destroyed,
    // so that the next round can reuse the names; without a parent a label stays at the root.
    Ref<Text> TextRef(const std::string& name, const std::string& text = "",
                      GameObject* parent = nullptr) {
        GameObject& label = MakeLabel(name, text);
        label.SetParent(parent);
        return RefTo(*label.GetComponent<Text>());
    }
    // Authored hidden, as the scene has it, so it exists before any result.
    SuccessHud& MakeSuccessHud() {
        // The batch is opened first and closes when the function returns, by which time the text
        // references are set. The labels are then filled in although the panel stays inactive, and
        // the tests read them without running a frame.
        Engine::AwakeBatch batch(engine());
        GameObject& panel = engine().CreateObject("SuccessPanel");
        panel.SetActive(false);
        auto& hud = panel.AddComponent<SuccessHud>();
        hud.SuccessMessage = TextRef("SuccessMessage", "", &panel);
        hud.RewardText = TextRef("RewardText", "", &panel);
        hud.HeadShotRewardText = TextRef("HeadShotRewardText", "", &panel);
        hud.TotalRewardText = TextRef("TotalRewardText", "", &panel);
        return hud;
    }
    FailHud& MakeFailHud() {
        Engine::AwakeBatch batch(engine());
        GameObject& panel = engine().CreateObject("FailPanel");
        panel.SetActive(false);
        auto& hud = panel.AddComponent<FailHud>();
        hud.FailMessage = TextRef("FailMessage", "", &panel);
        hud.FailReasonText = TextRef("FailReasonText", "A civilian was hit", &panel);
        return hud;
    }
    // A fresh play screen, started, as a new mission scene would have it.
    PlayScreenController& FreshScreen() {
        auto& fresh = engine().CreateObject("Screen").AddComponent<PlayScreenController>();
        // The new screen gets a frame before StartGame is called on it.
        Step();
        fresh.StartGame();
        return fresh;
    }
    LanguageManager& languages() { return *LanguageManager::Instance(); }
};

TEST_F(MissionHudTest, SwitchingTheLanguageRelabelsTheBriefingAtOnce) {
    auto& hud = engine().CreateObject("BeforeGameInfo").AddComponent<BeforeGameInfoHud>();
    hud.SumText = TextRef("SumText");
    hud.DescriptionText = TextRef("DescriptionText");
    hud.MainHeader = TextRef("MainHeader");
    Step();
    EXPECT_EQ(Label("MainHeader").text(), "en courier 0");
    EXPECT_EQ(Label("SumText").text(), "en goal 0");
    // Index 1 selects the "de" texts and 0 the "en" ones. No frame runs before the labels are
    // read, so they must change within this call.
    ASSERT_TRUE(languages().SetLanguage(1));
    EXPECT_EQ(Label("MainHeader").text(), "de courier 0");
    EXPECT_EQ(Label("SumText").text(), "de goal 0");
    EXPECT_EQ(Label("DescriptionText").text(), "de description 0");
    // These labels have no parent, so they outlive the panel and can show that the switch back to
    // language 0 no longer reaches them.
    engine().Destroy(hud.gameObject());
    Step();
    ASSERT_TRUE(languages().SetLanguage(0));
    EXPECT_EQ(Label("MainHeader").text(), "de courier 0") << "a destroyed panel hears no more";
}

TEST_F(MissionHudTest, TheSuccessPanelShowsTheRewardOfTheMissionAsItWasWhenCreated) {
    const struct {
        bool completedBefore;
        const char* reward;
    } cases[] = {{false, "300"}, {true, "120"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reward);
        // Set before the panel is made, because the panel fixes its reward at creation: 300 for a
        // first completion, 120 for a replay.
        levels().ActiveMission().Completed = c.completedBefore;
        SuccessHud& hud = MakeSuccessHud();
        EXPECT_TRUE(Logged("awaked"));
        EXPECT_EQ(Label("RewardText").text(), c.reward);
        EXPECT_EQ(Label("HeadShotRewardText").text(), "0");
        EXPECT_EQ(Label("TotalRewardText").text(), c.reward);
        EXPECT_EQ(Label("SuccessMessage").text(), "en success 0");
        // Flipping the flag now would swap 300 and 120 if the language change made the panel work
        // out its reward again.
        levels().ActiveMission().Completed = !c.completedBefore;
        ASSERT_TRUE(languages().SetLanguage(1));
        EXPECT_EQ(Label("SuccessMessage").text(), "de success 0");
        EXPECT_EQ(Label("RewardText").text(), c.reward) << "a language change keeps the reward";
        hud.UpdateHeadshot(25);
        EXPECT_EQ(Label("HeadShotRewardText").text(), "25");
        // The bonus is added to the reward: 300 + 25 = 325, or 120 + 25 = 145 for a replay.
        EXPECT_EQ(Label("TotalRewardText").text(), std::to_string(std::stoi(c.reward) + 25));
        // The next round expects the "en" message again.
        ASSERT_TRUE(languages().SetLanguage(0));
        engine().Destroy(Named("SuccessPanel"));
        Step();
    }
}

TEST_F(MissionHudTest, TheFailurePanelShowsTheMessageAndKeepsTheAuthoredReason) {
    MakeFailHud();
    EXPECT_EQ(Label("FailMessage").text(), "en fail 0");
    ASSERT_TRUE(languages().SetLanguage(1));
    EXPECT_EQ(Label("FailMessage").text(), "de fail 0");
    EXPECT_EQ(Label("FailReasonText").text(), "A civilian was hit");
}

// The success pays what the success panel shows, once, and only a success that stands.
TEST_F(MissionHudTest, TheSuccessPaysTheShownRewardOnce) {
    // The paid column is what the success adds to a balance of 1000: the reward plus the bonus
    // shown, as in 300 + 40 = 340. A success after a failure, or without a panel to take the
    // amount from, adds nothing.
    const struct {
        const char* name;
        bool completedBefore;
        bool failedFirst;
        bool panel;
        int headshot;
        int paid;
    } cases[] = {
        {"first completion", false, false, true, 0, 300},
        {"replay", true, false, true, 0, 120},
        {"with a head-shot bonus shown", false, false, true, 40, 340},
        {"after a failure", false, true, true, 0, 0},
        {"without a panel", false, false, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        levels().ActiveMission().Completed = c.completedBefore;
        if (c.panel) {
            MakeSuccessHud().UpdateHeadshot(c.headshot);
        }
        PlayScreenController& fresh = FreshScreen();
        if (c.failedFirst) {
            fresh.FailedMission(GameOverType::Escaped);
        }
        // Resets the balance that the previous case left, right before the success whose payment
        // is measured.
        coins().SetCoin(1000);
        fresh.SucceedMission();
        EXPECT_EQ(coins().Coin(), 1000 + c.paid);
        // After a failure the panel still shows its 300 while nothing is paid, so the two are
        // compared just for successes that stand.
        if (c.panel && !c.failedFirst) {
            EXPECT_EQ(Label("TotalRewardText").text(), std::to_string(c.paid)) << "as shown";
        }
        if (!c.panel) {
            EXPECT_TRUE(Logged("PlayScreenController: no SuccessHud; no reward is paid"));
        }
        fresh.SucceedMission();
        // Longer than the hold of about three seconds that follows a failure, so a late payment
        // would be caught as well.
        StepSeconds(3.5);
        EXPECT_EQ(coins().Coin(), 1000 + c.paid) << "a second success pays nothing";
        for (GameObject* object : engine().RootObjects()) {
            // The last case needs a scene without a SuccessHud, so both the panel and this round's
            // screen have to go before the next one begins.
            if (object->GetComponent<SuccessHud>() != nullptr || object == &fresh.gameObject()) {
                engine().Destroy(*object);
            }
        }
        Step();
    }
}

class MissionPanelsTest : public MissionHudTest {
  protected:
    MissionPanelsTest() {
        panels.PlayScreenCtrl = RefTo(screen());
        panels.SuccessPanel = MakeSuccessHud().gameObject().ref();
        panels.FailPanel = MakeFailHud().gameObject().ref();
        panels.Controls = {engine().CreateObject("FireBtn").ref(),
                           engine().CreateObject("ZoomSlider").ref()};
        Step();
    }
    bool Shown(const char* name) { return Named(name).activeSelf(); }
    bool ControlsShown() { return Shown("FireBtn") && Shown("ZoomSlider"); }

    // Initialised after the base fixture, which provides the engine, and before the constructor
    // body, which fills in its references.
    MissionPanels& panels = engine().CreateObject("Panels").AddComponent<MissionPanels>();
};

TEST_F(MissionPanelsTest, TheSuccessPanelComesWithTheSuccess) {
    Step(5);
    EXPECT_FALSE(Shown("SuccessPanel")) << "the briefing is no result";
    screen().StartGame();
    screen().SucceedMission();
    Step();
    EXPECT_TRUE(Shown("SuccessPanel"));
    EXPECT_FALSE(Shown("FailPanel"));
    EXPECT_FALSE(ControlsShown());
}

TEST_F(MissionPanelsTest, TheBulletFlightIsWatchedWithoutTheControls) {
    Camera& bulletCam = engine().CreateObject("BulletCam").AddComponent<Camera>();
    bulletCam.SetEnabled(false);
    // The panels learn of the bullet's flight through this camera: the test signals it by enabling
    // the camera, with no other call.
    screen().BulletCam = RefTo(bulletCam);
    screen().StartGame();
    Step(3);
    EXPECT_TRUE(ControlsShown());
    bulletCam.SetEnabled(true);
    Step();
    EXPECT_FALSE(ControlsShown());
    EXPECT_FALSE(Shown("SuccessPanel")) << "the flight is no result yet";
    // The camera is off again but SucceedMission has not been called, so the camera's present
    // state alone cannot decide whether the controls are shown.
    bulletCam.SetEnabled(false);
    Step(3);
    EXPECT_FALSE(ControlsShown()) << "they do not come back for the moment before the success";
}

TEST_F(MissionPanelsTest, TheFailurePanelComesWhenTheHoldEnds) {
    screen().StartGame();
    screen().FailedMission(GameOverType::CitizenDead);
    // The checks at 2.9 s and 3.1 s bracket a hold of about three seconds without depending on the
    // exact frame in which it ends.
    StepSeconds(2.9);
    EXPECT_FALSE(Shown("FailPanel"));
    EXPECT_TRUE(ControlsShown()) << "the player may still shoot during the hold";
    StepSeconds(0.2);
    EXPECT_TRUE(Shown("FailPanel"));
    EXPECT_FALSE(Shown("SuccessPanel"));
    EXPECT_FALSE(ControlsShown());
}

}  // namespace
}  // namespace longshot
