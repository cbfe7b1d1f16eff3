/*
 * Feeds touches and axis values to a PlayerLook and checks the yaw and pitch targets it builds up,
 * then the rotation that eases towards them. Input adds to the targets, divided by the zoom
 * slider's value, and the limits found on the object tagged PlayerPos clamp them. A finger that
 * lands in the zoom strip is kept apart by its id and does not turn the view. Everything hangs on
 * the play screen: the look moves only while it is linked to one whose game has started and it is
 * not locked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "aiming/PlayerLook.h"
#include "aiming/PlayerLookLimit.h"
#include "mission/AimingFixture.h"
#include "mission/PlayScreenController.h"
#include "platform/input/Input.h"
#include "platform/math/Rotation.h"
#include "platform/ui/Slider.h"

namespace longshot {
namespace {

// Pitch 5 and yaw 30, both non-zero, so a look that forgot to add its start orientation would
// settle visibly in the wrong place.
constexpr glm::vec3 kStartEuler{5, 30, 0};
constexpr int kScreenWidth = 1000;  // the zoom strip is x < 200
constexpr glm::vec2 kMiddle{500, 300};

class PlayerLookTest : public testing::AimingFixture {
  protected:
    // The tagged object with its limits must exist before the Step at the end, because the look
    // searches for it when it starts. The play screen is linked and marked as started by hand,
    // without going through StartGame.
    PlayerLookTest() {
        GameObject& place = engine.CreateObject("PlayerPos");
        place.SetTag("PlayerPos");
        limit = &place.AddComponent<PlayerLookLimit>();
        SetLimits(30, 45, 10, 20);
        zoom = &engine.CreateObject("ZoomSlider").AddComponent<Slider>();
        zoom->SetMaxValue(8);
        zoom->SetMinValue(1);
        player = &engine.CreateObject("Player");
        player->transform().SetLocalEulerAngles(kStartEuler);
        look = &player->AddComponent<PlayerLook>();
        look->PlayScreenCtrl = RefTo(screen());
        look->ZoomSlider = RefTo(*zoom);
        engine.input().SetScreenSize(kScreenWidth, 600);
        screen().IsGameStarted = true;
        Step();
    }

    // All four are distances from the start orientation. Yaw is held between -left and right,
    // pitch between -up and down, so left 30 and right 45 allow -30 to 45 degrees.
    void SetLimits(int left, int right, int up, int down) {
        limit->left = left;
        limit->right = right;
        limit->up = up;
        limit->down = down;
    }

    // A finger lands, moves by `perFrame` in each of `frames` frames and lifts.
    void Drag(int finger, glm::vec2 from, glm::vec2 perFrame, int frames = 1) {
        // Each event gets a frame of its own, so the look sees the landing before the first
        // movement and a drag of n moves takes n + 2 frames. The lift repeats the last position
        // and adds no turn.
        engine.input().QueueTouch(TouchPhase::Began, finger, from);
        Step();
        glm::vec2 at = from;
        for (int i = 0; i < frames; ++i) {
            at += perFrame;
            engine.input().QueueTouch(TouchPhase::Moved, finger, at);
            Step();
        }
        engine.input().QueueTouch(TouchPhase::Ended, finger, at);
        Step();
    }

    // The orientation the look eases towards, from the start orientation and the targets.
    glm::quat Target() const {
        // Pitch goes into x and yaw into y, the order Euler angles use here, while the test tables
        // list yaw first.
        return QuaternionFromEuler(
            kStartEuler + glm::vec3(look->PlayerXTargetAngle, look->PlayerYTargetAngle, 0));
    }

    void ResetTargets() {
        look->PlayerYTargetAngle = 0;
        look->PlayerXTargetAngle = 0;
    }

    PlayerLookLimit* limit = nullptr;
    Slider* zoom = nullptr;
    GameObject* player = nullptr;
    PlayerLook* look = nullptr;
};

TEST_F(PlayerLookTest, StartTakesTheOrientationAndTheLimitsOfThePlayerPosition) {
    EXPECT_NEAR(look->OffsetX, kStartEuler.x, 1e-4);
    EXPECT_NEAR(look->OffsetY, kStartEuler.y, 1e-4);
    EXPECT_EQ(look->PlayerLimit.get(), limit);
    EXPECT_EQ(look->ZoomTouchId, PlayerLook::kNoZoomTouch);
}

TEST_F(PlayerLookTest, TheLimitsHoldTheTargetAndTheViewSettlesThere) {
    struct Case {
        const char* name;
        int left, right, up, down;
        glm::vec2 dragPerFrame;
        glm::vec2 presetYawPitch;
        float yaw, pitch;
    };
    // At zoom 1 a drag of 100 pixels turns 40 degrees a frame, so five frames ask for 200 and run
    // into every bound. In the crossed case yaw has lower bound 20 and upper bound 10: the upper
    // cuts it to 10, then the lower lifts it to 20. Pitch ends at 5 in the same way.
    const std::vector<Case> cases = {
        {"far right stops at right", 30, 45, 10, 20, {100, 0}, {0, 0}, 45, 0},
        {"far left stops at minus left", 30, 45, 10, 20, {-100, 0}, {0, 0}, -30, 0},
        {"dragging up stops at minus up", 30, 45, 10, 20, {0, 100}, {0, 0}, 0, -10},
        {"dragging down stops at down", 30, 45, 10, 20, {0, -100}, {0, 0}, 0, 20},
        {"clamped without any input", 30, 45, 10, 20, {0, 0}, {100, -100}, 45, -10},
        // Lower bound above upper bound: the lower one is applied last and wins.
        {"crossed bounds give the lower one", -20, 10, -5, 0, {100, -100}, {0, 0}, 20, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLimits(c.left, c.right, c.up, c.down);
        look->PlayerYTargetAngle = c.presetYawPitch.x;
        look->PlayerXTargetAngle = c.presetYawPitch.y;
        Drag(1, kMiddle, c.dragPerFrame, 5);
        // Easing covers a share of the remaining angle each frame, so it needs many frames to come
        // within 0.01 degrees.
        Step(60);
        EXPECT_FLOAT_EQ(look->PlayerYTargetAngle, c.yaw);
        EXPECT_FLOAT_EQ(look->PlayerXTargetAngle, c.pitch);
        EXPECT_LT(AngleBetween(player->transform().localRotation(), Target()), 0.01f);
        // The check above trusts the look's own targets; this one uses the expected angles alone,
        // so both could not be wrong together unnoticed.
        EXPECT_LT(AngleBetween(player->transform().localRotation(),
                               QuaternionFromEuler(kStartEuler + glm::vec3(c.pitch, c.yaw, 0))),
                  0.01f);
        ResetTargets();
        // Lets the view ease back, so the next case begins at the start orientation.
        Step(60);
    }
}

TEST_F(PlayerLookTest, TheTurnIsDividedByTheZoomReadEachFrame) {
    // One frame of 0.1 s: a drag turns 4 degrees per pixel per second, an axis 100 per second.
    struct Case {
        const char* name;
        float zoomValue;
        bool axis;
        float yaw, pitch;
    };
    // A drag of 50 pixels right and 20 up gives 50 * 4 * 0.1 = 20 degrees of yaw and -8 of pitch,
    // and zoom 2 halves both. Axis values of 0.5 and 0.2 give 0.5 * 100 * 0.1 = 5 and -2.
    const std::vector<Case> cases = {
        {"drag at zoom 1", 1, false, 20, -8},  {"drag at zoom 2", 2, false, 10, -4},
        {"drag at zoom 4", 4, false, 5, -2},   {"axes at zoom 1", 1, true, 5, -2},
        {"axes at zoom 2", 2, true, 2.5f, -1}, {"a value of 0 turns as at 1", 0, false, 20, -8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The slider keeps its value within its range, so 0 can be set only after the minimum has
        // been lowered to 0.
        zoom->SetMinValue(c.zoomValue > 0 ? 1 : 0);
        zoom->SetValue(c.zoomValue);
        ResetTargets();
        if (c.axis) {
            engine.input().SetAxis("Mouse X", 0.5f);
            engine.input().SetAxis("Mouse Y", 0.2f);
            Step();
            // An axis keeps its value until it is set again; without this reset the second frame
            // would add the same turn once more.
            engine.input().SetAxis("Mouse X", 0);
            engine.input().SetAxis("Mouse Y", 0);
            Step();
        } else {
            Drag(1, kMiddle, {50, 20});
        }
        EXPECT_NEAR(look->PlayerYTargetAngle, c.yaw, 1e-4);
        EXPECT_NEAR(look->PlayerXTargetAngle, c.pitch, 1e-4);
    }
    // The drag at zoom 0 ran for three frames, so a warning given on each of them would be counted
    // more than once.
    std::size_t warnings = 0;
    for (const LogLine& line : engine.log().lines()) {
        warnings += line.text.find("ZoomSlider value 0") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1u);  // said once, not every frame

    look->ZoomSlider.reset();
    ResetTargets();
    Drag(1, kMiddle, {50, 20});
    EXPECT_NEAR(look->PlayerYTargetAngle, 20, 1e-4) << "without a slider the zoom is 1";
}

TEST_F(PlayerLookTest, AFingerThatLandsInTheZoomStripNeverTurnsTheView) {
    struct Case {
        float landX;
        bool turns;
    };
    // The edge belongs to the view: 199.5 is in the strip and 200 is not. Three moves of 60 pixels
    // ask for 72 degrees, which the right limit cuts to 45, so a turning finger gives exactly 45.
    for (const Case& c : {Case{10, false}, Case{199.5f, false}, Case{200, true}, Case{900, true}}) {
        SCOPED_TRACE("landing at x = " + std::to_string(c.landX));
        ResetTargets();
        // Moved far to the right, out of the strip, it still works the zoom.
        Drag(3, {c.landX, 300}, {60, 0}, 3);
        EXPECT_NEAR(look->PlayerYTargetAngle, c.turns ? 45 : 0, 1e-4);
        EXPECT_EQ(look->ZoomTouchId, PlayerLook::kNoZoomTouch) << "lifted, it lets go";
    }
}

TEST_F(PlayerLookTest, OnlyLiftingTheZoomFingerReleasesIt) {
    Input& input = engine.input();
    input.QueueTouch(TouchPhase::Began, 1, {50, 300});
    Step();
    ASSERT_EQ(look->ZoomTouchId, 1);
    input.QueueTouch(TouchPhase::Cancelled, 1, {50, 300});
    Step();
    EXPECT_EQ(look->ZoomTouchId, 1) << "a cancelled zoom finger is not released";

    // The same finger id lands again outside the strip: still taken for the zoom.
    input.QueueTouch(TouchPhase::Began, 1, kMiddle);
    Step();
    input.QueueTouch(TouchPhase::Moved, 1, kMiddle + glm::vec2(10, 0));
    Step();
    EXPECT_FLOAT_EQ(look->PlayerYTargetAngle, 0);

    // Another finger landing in the strip takes over: the first one turns the view now, and a
    // second moving finger adds to it.
    input.QueueTouch(TouchPhase::Began, 2, {50, 300});
    input.QueueTouch(TouchPhase::Began, 4, kMiddle);
    Step();
    EXPECT_EQ(look->ZoomTouchId, 2);
    // Finger 1 goes from 10 to 20 pixels right of the middle, so only the difference of 10 counts.
    // Finger 2 moves 100 pixels but holds the zoom now and adds nothing: (10 + 15) * 0.4 = 10
    // degrees.
    input.QueueTouch(TouchPhase::Moved, 1, kMiddle + glm::vec2(20, 0));
    input.QueueTouch(TouchPhase::Moved, 4, kMiddle + glm::vec2(15, 0));
    input.QueueTouch(TouchPhase::Moved, 2, {150, 300});
    Step();
    EXPECT_NEAR(look->PlayerYTargetAngle, (10 + 15) * 0.4f, 1e-4);
}

TEST_F(PlayerLookTest, BeforeTheStartAndWhileLockedNothingMoves) {
    struct Case {
        const char* name;
        bool started;
        bool locked;
        bool linked;  // to the play screen
    };
    // The unlinked case has to stay last, because it resets PlayScreenCtrl and nothing links it
    // again.
    for (const Case& c :
         {Case{"before the start", false, false, true}, Case{"locked", true, true, true},
          Case{"no play screen to ask", true, false, false}}) {
        SCOPED_TRACE(c.name);
        screen().IsGameStarted = c.started;
        look->LockMove(c.locked);
        if (!c.linked) {
            look->PlayScreenCtrl.reset();
        }
        // Away from the target, so easing would show.
        player->transform().SetLocalEulerAngles({0, 80, 0});
        const glm::quat before = player->transform().localRotation();
        look->PlayerYTargetAngle = 100;  // beyond the limit, so clamping would show too

        engine.input().SetAxis("Mouse X", 1);
        // The finger lands in the strip, so a look that still handled touches would take its id as
        // the zoom finger, and the checks below would show it.
        Drag(5, {50, 300}, {80, 40}, 2);
        engine.input().SetAxis("Mouse X", 0);

        EXPECT_EQ(player->transform().localRotation(), before);
        EXPECT_FLOAT_EQ(look->PlayerYTargetAngle, 100);
        EXPECT_FLOAT_EQ(look->PlayerXTargetAngle, 0);
        EXPECT_EQ(look->ZoomTouchId, PlayerLook::kNoZoomTouch);
    }
}

TEST_F(PlayerLookTest, TheViewEasesOnRealTimeWhateverTheTimeScale) {
    for (const float scale : {1.0f, 0.25f, 0.0f}) {
        SCOPED_TRACE("time scale " + std::to_string(scale));
        engine.time().SetTimeScale(scale);
        ResetTargets();
        Step(80);  // settled on the start orientation, the scale in effect
        look->PlayerYTargetAngle = 10;
        const glm::quat before = player->transform().localRotation();
        Step();
        // The share per frame is 3 times the real frame time, 0.3. Of the 10 degrees asked for,
        // about 3 are covered in this frame even at time scale 0.
        const glm::quat expected = Nlerp(before, Target(), 3 * 0.1f);
        EXPECT_LT(AngleBetween(player->transform().localRotation(), expected), 1e-3f);
        EXPECT_GT(AngleBetween(player->transform().localRotation(), before), 1);
    }
}

TEST_F(PlayerLookTest, WithoutAPlayerPositionTheViewTurnsWithoutLimits) {
    // Removed before the second look is created, since that one searches for the tag when it
    // starts.
    engine.Destroy(limit->gameObject());
    Step();
    GameObject& other = engine.CreateObject("OtherPlayer");
    auto& unlimited = other.AddComponent<PlayerLook>();
    unlimited.PlayScreenCtrl = RefTo(screen());
    Step();
    EXPECT_TRUE(
        engine.log().Contains("PlayerLook on \"OtherPlayer\": no object tagged \"PlayerPos\""));
    Drag(1, kMiddle, {100, 0}, 3);
    // Three moves of 100 pixels at 40 degrees each make 120, well past the 45 that the removed
    // limits allowed. No slider is linked, so the zoom counts as 1.
    EXPECT_NEAR(unlimited.PlayerYTargetAngle, 3 * 40, 1e-3);
}

}  // namespace
}  // namespace longshot
