#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "app/AllComponents.h"
#include "app/AllScenes.h"
#include "app/HeadlessDriver.h"
#include "menus/FrontScenes.h"

namespace longshot {
namespace {

using ::testing::MatchesRegex;
using ::testing::StartsWith;

// The game headless on saved values in memory, on the packaged content, the first mission
// open and started. Its target walks away from the player's position; `timescale 0` holds
// every figure where it is while the view still turns, since the look runs on real time.
class AimCommandsTest : public ::testing::Test {
  protected:
    AimCommandsTest() : driver_(std::make_unique<HeadlessDriver>(Settings())) {}

    static DriverSettings Settings() {
        DriverSettings settings;
        settings.headless = true;
        settings.registerComponents = &RegisterAllComponents;
        settings.registerScenes = &RegisterAllScenes;
        settings.bootScene = std::string(kSplashScene);
        settings.wallClockStart =
            std::chrono::local_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{9};
        return settings;
    }

    std::string Answer(std::string_view line) { return driver_->Execute(line).value_or(""); }

    void OpenMission() {
        ASSERT_EQ(Answer("frames 2"), "ok 2 frames");
        ASSERT_THAT(Answer("mission 0 0 0"), StartsWith("ok mission 0/0/0"));
        ASSERT_EQ(Answer("frames 1"), "ok 1 frame");  // the bodies and the clip are made
        ASSERT_THAT(Answer("wait StartBtn 30"), StartsWith("ok"));
    }
    void StartMission() {
        OpenMission();
        ASSERT_EQ(Answer("click StartBtn"), "ok clicked StartBtn");
        // Past the fire rate's first wait.
        ASSERT_THAT(Answer("tick 1"), StartsWith("ok"));
    }

    std::unique_ptr<HeadlessDriver> driver_;
};

TEST_F(AimCommandsTest, AimingAtAStandingFigureLetsTheShotStrikeThatPart) {
    for (const std::string part : {"head", "body"}) {
        SCOPED_TRACE(part);
        driver_ = std::make_unique<HeadlessDriver>(Settings());
        StartMission();
        ASSERT_EQ(Answer("timescale 0"), "0");
        EXPECT_THAT(Answer("aim Target1 " + part),
                    MatchesRegex("ok aimed at Target1 " + part + " after [1-9][0-9]* frames"));
        EXPECT_EQ(Answer("aim Target1 " + part), "ok aimed at Target1 " + part + " after 0 frames")
            << "the view stays on the figure";
        ASSERT_EQ(Answer("timescale 1"), "1");
        // The game's own shot agrees: the mission's health is below one shot's damage.
        EXPECT_THAT(Answer("fire"), StartsWith("hit Target1 " + part + ", killed, bullets left 4"));
    }
}

TEST_F(AimCommandsTest, AimRefusesWhatThePlayerCouldNotTurnTo) {
    OpenMission();
    EXPECT_EQ(Answer("aim Target1"),
              "error: the mission is not started, so the view does not turn");
    ASSERT_EQ(Answer("click StartBtn"), "ok clicked StartBtn");
    EXPECT_EQ(Answer("aim Nobody"), "error: no figure named \"Nobody\"");
    EXPECT_EQ(Answer("aim Target1 legs"), "error: \"legs\" is not a part to aim at (head, body)");
    // Behind the player position, far outside its turn to either side.
    ASSERT_THAT(Answer("set Civilian1 Transform position -6, 0, -90"), StartsWith("("));
    EXPECT_THAT(Answer("aim Civilian1"),
                MatchesRegex("error: cannot aim at Civilian1 body: a turn of -?[0-9]+ degrees, "
                             "outside -70 to 70 \\(the look limits of \"PlayerPos\"\\)"));
}

TEST_F(AimCommandsTest, FireSaysWhetherTheShotWentOffAndWhatItStruck) {
    OpenMission();
    EXPECT_EQ(Answer("fire"),
              "error: \"FireBtn\" is inactive (the mission's controls are not shown)");
    ASSERT_EQ(Answer("click StartBtn"), "ok clicked StartBtn");
    ASSERT_THAT(Answer("tick 1"), StartsWith("ok"));
    // Up to the sky: a finger dragged upwards lifts the view to its limit.
    for (const char* touch :
         {"touch began 3 900 300", "touch moved 3 900 700", "touch ended 3 900 700"}) {
        ASSERT_EQ(Answer(touch), "ok");
        ASSERT_EQ(Answer("frames 1"), "ok 1 frame");
    }
    ASSERT_THAT(Answer("tick 2"), StartsWith("ok"));
    EXPECT_EQ(Answer("fire"), "miss, bullets left 4");
    EXPECT_EQ(Answer("fire"), "refused: too soon after the last shot, bullets left 4");
    ASSERT_EQ(Answer("timescale 0"), "0");
    ASSERT_THAT(Answer("aim Civilian2"), StartsWith("ok aimed at Civilian2 body"));
    ASSERT_EQ(Answer("timescale 1"), "1");
    ASSERT_THAT(Answer("tick 0.5"), StartsWith("ok"));
    ASSERT_THAT(Answer("aim Civilian2"), StartsWith("ok aimed at Civilian2 body"));
    // A civilian running from the first shot, struck once: one shot does not kill it.
    EXPECT_EQ(Answer("fire"), "hit Civilian2 body, health 40 left, bullets left 3");
}

}  // namespace
}  // namespace longshot
