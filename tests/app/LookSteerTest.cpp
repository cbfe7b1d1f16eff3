/*
 * Steers a player's look with LookSteer in a small hand-built scene and checks the look's target
 * angles and the direction of the shot. Aimer hangs under MainCamera and that under Player, so a
 * turn of either parent also turns the shot. SerteerFor shows the order a frame needs: Steer first
 * puts its touch into the engine's input, then one step lets the components act on it.
 */
#include "app/LookSteer.h"

#include <gtest/gtest.h>

#include "aiming/PlayerLook.h"
#include "mission/PlayScreenController.h"
#include "mission/PlayerShooting.h"
#include "platform/input/Input.h"
#include "platform/math/Angles.h"
#include "platform/ui/Slider.h"
#include "support/EngineFixture.h"

namespace longshot {
namespace {

// A started mission's look rig: the look on a rig turned by the player position, the shot on a
// child of it, the zoom slider at `zoom`.
class LookSteerTest : public testing::EngineFixture {
  protected:
    static constexpr double kFrame = 1.0 / 60;

    LookSteerTest() {
        GameObject& screenObject = engine.CreateObject("PlayScreenController");
        screen = &screenObject.AddComponent<PlayScreenController>();
        screen->IsGameStarted = true;
        slider = &engine.CreateObject("ZoomSlider").AddComponent<Slider>();
        slider->SetMaxValue(10);
        slider->SetMinValue(1);
        GameObject& player = engine.CreateObject("Player");
        // With the parents turned, world and local angles differ, so mixing them up would show in
        // the results.
        player.transform().SetLocalEulerAngles({15, 40, 0});  // as a player position turns it
        GameObject& rig = engine.CreateObject("MainCamera");
        rig.SetParent(&player, false);
        rig.transform().SetLocalEulerAngles({10, 0, 0});
        look = &rig.AddComponent<PlayerLook>();
        look->PlayScreenCtrl = RefTo(*screen);
        look->ZoomSlider = RefTo(*slider);
        GameObject& aimer = engine.CreateObject("Aimer");
        aimer.SetParent(&rig, false);
        shooting = &aimer.AddComponent<PlayerShooting>();
        // The components get one frame to start before a test reads their angles or steers.
        Step(1, kFrame);
    }

    // Steers towards the target for `frames` frames.
    void SteerFor(LookSteer& steer, ShotAim::Angles target, int frames) {
        for (int i = 0; i < frames; ++i) {
            steer.Steer(engine.input(), target);
            Step(1, kFrame);
        }
    }

    PlayScreenController* screen = nullptr;
    Slider* slider = nullptr;
    PlayerLook* look = nullptr;
    PlayerShooting* shooting = nullptr;
};

TEST_F(LookSteerTest, ADragTurnsTheLooksTargetByTheWantedAngleAtAnyZoom) {
    for (const float zoom : {1.0f, 4.0f}) {
        SCOPED_TRACE(::testing::Message() << "zoom " << zoom);
        slider->SetValue(zoom);
        // Both angles are relative to where the look is now, since the second zoom starts from
        // where the first left off.
        const ShotAim::Angles target{look->PlayerYTargetAngle + 12, look->PlayerXTargetAngle - 5};
        LookSteer steer(*look, *shooting, kFrame);
        SteerFor(steer, target, 1);
        // The first frame only puts the finger down; the target moves once the finger does, from
        // the second frame on.
        EXPECT_FLOAT_EQ(look->PlayerYTargetAngle, target.yaw - 12) << "the finger lands first";
        SteerFor(steer, target, 40);  // lifts and lands again at the screen's edge as needed
        EXPECT_NEAR(look->PlayerYTargetAngle, target.yaw, 1e-3);
        EXPECT_NEAR(look->PlayerXTargetAngle, target.pitch, 1e-3);
        // Without this the finger would still be down when the next zoom begins with a new
        // LookSteer.
        steer.Lift(engine.input());
        Step(1, kFrame);
        EXPECT_TRUE(engine.input().touches().empty());
    }
}

TEST_F(LookSteerTest, TheTargetForAPointIsWhereTheEasedViewPutsTheShotOnIt) {
    const glm::vec3 point = shooting->transform().position() + glm::vec3(-20, -8, 60);
    LookSteer steer(*look, *shooting, kFrame);
    const ShotAim::Angles target = steer.TargetFor(point);
    ASSERT_FALSE(steer.OutsideLimits(target)) << "no limits without a player position";
    // At 60 frames a second this is over 6 seconds, time for the eased view to catch up with its
    // target.
    SteerFor(steer, target, 400);
    const ShotAim::Angles shot = ShotAim::AnglesOf(shooting->transform().forward());
    const ShotAim::Angles wanted = ShotAim::AnglesOf(point - shooting->transform().position());
    // Yaw wraps round, so 359.99 and 0.01 must count as 0.02 apart. DeltaAngle gives that, a plain
    // subtraction would not.
    EXPECT_NEAR(DeltaAngle(shot.yaw, wanted.yaw), 0, 0.05);
    EXPECT_NEAR(shot.pitch, wanted.pitch, 0.05);
}

}  // namespace
}  // namespace longshot
