/*
 * Checks the motion of the weapon in the player's view: its idle sway, the move into and out of
 * the reload pose, and the magazine's tween. The aiming fixture supplies the engine and a selected
 * weapon whose base values set the sway's size and the reload's length. Components read their
 * surroundings when they start, so each test prepares the weapon and the tagged model first, adds
 * the component and then steps. Sway and reload both run on game time and must stand still when
 * the time scale is 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "aiming/PlayerAnimations.h"
#include "aiming/ReloadHandler.h"
#include "aiming/WeaponStability.h"
#include "content/WeaponsManager.h"
#include "mission/AimingFixture.h"
#include "platform/math/Rotation.h"
#include "platform/tween/Tween.h"

namespace longshot {
namespace {

using testing::AimingFixture;

using WeaponStabilityTest = AimingFixture;

TEST_F(WeaponStabilityTest, TheSwayShrinksWithTheWeaponsStability) {
    struct Case {
        int stability;
        float upDown;
        float sideways;
        bool warned;
    };
    // The up-down limits fit 1 divided by the whole-number result of stability / 20: 45 gives 1 /
    // 2, 100 gives 1 / 5, and 39 still gives 1 / 1. For 10 the division would give 0, so it is
    // treated as 1. Sideways is half of that.
    const std::vector<Case> cases = {
        {45, 0.5f, 0.25f, false},
        {100, 0.2f, 0.1f, false},
        {39, 1, 0.5f, false},
        {10, 1, 0.5f, true},  // below the catalogue's least: as at 20
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stability " + std::to_string(c.stability));
        weapon().BaseStability = c.stability;
        // The stability is part of the name so that the log check below finds the warning of this
        // view and no other.
        GameObject& view = engine.CreateObject("WeaponView" + std::to_string(c.stability));
        auto& sway = view.AddComponent<WeaponStability>();
        sway.StabilityPos.z = 3;  // kept as the scene set it
        glm::vec2 largest{0, 0};
        for (int frame = 0; frame < 1000; ++frame) {  // 10 s, more than two sideways periods
            Step(1, 0.01);
            largest = glm::max(largest, glm::abs(glm::vec2(sway.StabilityPos)));
            // Holds on every frame: the rotation is the sway angles and nothing else. It is an
            // ASSERT, so a mismatch stops the test at once instead of failing up to 1000 times.
            ASSERT_LT(AngleBetween(view.transform().localRotation(),
                                   QuaternionFromEuler(sway.StabilityPos)),
                      1e-3f);
        }
        EXPECT_EQ(sway.stabilityFactor, c.stability);
        EXPECT_FLOAT_EQ(sway.StabilityPos.z, 3);
        // The peak is bounded from both sides: it may not pass the limit and has to come within
        // 0.1 % of it. The slack below is needed because frames sample the swing and can miss its
        // exact top.
        EXPECT_LE(largest.x, c.upDown + 1e-6f);
        EXPECT_GE(largest.x, c.upDown * 0.999f);
        EXPECT_LE(largest.y, c.sideways + 1e-6f);
        EXPECT_GE(largest.y, c.sideways * 0.999f);
        EXPECT_EQ(engine.log().Contains("WeaponView" + std::to_string(c.stability) +
                                        "\": stabilityFactor"),
                  c.warned);
        engine.Destroy(view);
    }
}

TEST_F(WeaponStabilityTest, TheSwayStandsStillWhileTheGameIsFrozen) {
    weapon().BaseStability = 45;
    GameObject& view = engine.CreateObject("WeaponView");
    auto& sway = view.AddComponent<WeaponStability>();
    Step(7);
    engine.time().SetTimeScale(0);
    // The pose is recorded after one frozen step, so whatever that step still does is not counted
    // as movement.
    Step();
    const glm::vec3 frozen = sway.StabilityPos;
    const glm::quat pose = view.transform().localRotation();
    Step(20);
    EXPECT_EQ(sway.StabilityPos, frozen);
    EXPECT_EQ(view.transform().localRotation(), pose);
    engine.time().SetTimeScale(1);
    Step(2);
    // Proves that the sway goes on after the freeze; without it, a sway that had simply died would
    // pass.
    EXPECT_NE(sway.StabilityPos, frozen);
}

class PlayerAnimationsTest : public AimingFixture {
  protected:
    // The tag is what PlayerAnimations searches for, and the pose given here becomes its default
    // pose, so the model has to exist before the component starts.
    GameObject& AddModel(glm::vec3 position, glm::vec3 euler) {
        GameObject& model = engine.CreateObject("WeaponModel");
        model.SetTag("Weapon");
        model.transform().SetLocalPosition(position);
        model.transform().SetLocalEulerAngles(euler);
        return model;
    }
    PlayerAnimations& AddAnimations() {
        return engine.CreateObject("PlayerAnimations").AddComponent<PlayerAnimations>();
    }
};

TEST_F(PlayerAnimationsTest, TheReloadPoseLiesAFixedStepFromTheStartPose) {
    struct Case {
        glm::vec3 position, euler;
        glm::vec3 reloadPosition, reloadEuler;
    };
    // The reload pose adds (0.04, 0, -0.42) to the position and (6.7, -28, 345) to the angles:
    // from (10, 20, 30) that makes (16.7, -8, 375). The angles are plain sums and are not wrapped
    // into 0 to 360.
    const std::vector<Case> cases = {
        {{0.2f, -0.1f, 0.5f}, {0, 0, 0}, {0.24f, -0.1f, 0.08f}, {6.7f, -28, 345}},
        {{0, 0, 0}, {10, 20, 30}, {0.04f, 0, -0.42f}, {16.7f, -8, 375}},
    };
    for (const Case& c : cases) {
        GameObject& model = AddModel(c.position, c.euler);
        PlayerAnimations& animations = AddAnimations();
        Step();
        EXPECT_LT(glm::distance(animations.ReloadPos, c.reloadPosition), 1e-5f);
        EXPECT_LT(glm::distance(animations.ReloadRot, c.reloadEuler), 1e-3f);
        EXPECT_LT(glm::distance(animations.DefaultPos, c.position), 1e-6f);
        EXPECT_EQ(animations.WeaponsMngr.get(), WeaponsManager::Instance());
        // Model and component both go, and the step completes it, so the next case cannot find the
        // old model by its tag.
        engine.Destroy(model);
        engine.Destroy(animations.gameObject());
        Step();
    }
}

TEST_F(PlayerAnimationsTest, AReloadHoldsItsPoseForTheReloadTimeThenEasesExactlyBack) {
    weapon().BaseReloadTime = 2.5f;
    GameObject& model = AddModel({0.2f, -0.1f, 0.5f}, {0, 0, 0});
    const glm::vec3 startPosition = model.transform().localPosition();
    const glm::quat startRotation = model.transform().localRotation();
    PlayerAnimations& animations = AddAnimations();
    Step();

    animations.Reload();
    // The default step is 0.1 s, so 24 steps stop just short of the 2.5 s reload time.
    Step(24);  // 2.4 s: there, and still there
    EXPECT_TRUE(animations.TweenToReloadPos);
    EXPECT_LT(glm::distance(model.transform().localPosition(), animations.ReloadPos), 1e-4f);
    EXPECT_LT(
        AngleBetween(model.transform().localRotation(), QuaternionFromEuler(animations.ReloadRot)),
        0.01f);
    Step();  // 2.5 s
    // The flag drops as soon as the return begins, not when the model is back in place.
    EXPECT_FALSE(animations.TweenToReloadPos);
    Step(2);
    EXPECT_GT(glm::distance(model.transform().localPosition(), animations.ReloadPos), 0.1f)
        << "on its way back";
    Step(40);
    // Compared for exact equality: the way back must end on the start pose itself, or small errors
    // would add up over many reloads.
    EXPECT_EQ(model.transform().localPosition(), startPosition);
    EXPECT_EQ(model.transform().localRotation(), startRotation);
}

TEST_F(PlayerAnimationsTest, AFrozenGameHoldsThePoseAndThePendingReturn) {
    weapon().BaseReloadTime = 1;
    GameObject& model = AddModel({0.2f, -0.1f, 0.5f}, {0, 0, 0});
    PlayerAnimations& animations = AddAnimations();
    Step();
    animations.Reload();
    // Stops 0.2 s into the reload, while the return is still pending.
    Step(2);
    engine.time().SetTimeScale(0);
    Step();
    const glm::vec3 position = model.transform().localPosition();
    const glm::quat rotation = model.transform().localRotation();
    // 50 steps would be 5 s of running game, far beyond the 1 s reload, so a return timed by real
    // frames would show here.
    Step(50);
    EXPECT_TRUE(animations.TweenToReloadPos);
    EXPECT_EQ(model.transform().localPosition(), position);
    EXPECT_EQ(model.transform().localRotation(), rotation);
    engine.time().SetTimeScale(1);
    Step(7);  // 0.2 s before the freeze and 0.7 s after it: 0.1 s to go
    EXPECT_TRUE(animations.TweenToReloadPos);
    Step();
    EXPECT_FALSE(animations.TweenToReloadPos);
}

// Each call schedules its own return 2 s later and cancels none. The calls at 0 s and 1 s end at 2
// s and 3 s, so the first return already ends the repeated reload. The third call, at 2 s, would
// last until 4 s but is ended at 3 s.
TEST_F(PlayerAnimationsTest, TheFirstScheduledReturnEndsARepeatedReload) {
    weapon().BaseReloadTime = 2;
    AddModel({0, 0, 0}, {0, 0, 0});
    PlayerAnimations& animations = AddAnimations();
    Step();
    animations.Reload();
    Step(10);
    animations.Reload();
    Step(10);
    EXPECT_FALSE(animations.TweenToReloadPos);
    animations.Reload();  // the second call's return is still pending and ends this one
    Step(10);
    EXPECT_FALSE(animations.TweenToReloadPos);
}

TEST_F(PlayerAnimationsTest, WithoutAWeaponModelItStaysIdle) {
    PlayerAnimations& animations = AddAnimations();
    Step();
    // Without a model there is nothing to move, so the call must do nothing, not even set the
    // flag.
    animations.Reload();
    Step(40);
    EXPECT_FALSE(animations.Weapon);
    EXPECT_FALSE(animations.TweenToReloadPos);
    EXPECT_TRUE(engine.log().Contains("no object tagged \"Weapon\""));
}

using ReloadHandlerTest = AimingFixture;

TEST_F(ReloadHandlerTest, StartingPlaysTheMagazinesTweenOne) {
    GameObject& mag = engine.CreateObject("Mag");
    // Both tweens sit on the same object and differ only by id, so the handler has to choose by id
    // and not take whichever it finds.
    auto& one = mag.AddComponent<Tween>();
    one.id = "1";
    one.toPosition = {0, -0.2f, 0};
    auto& two = mag.AddComponent<Tween>();
    two.id = "2";
    auto& handler = engine.CreateObject("ReloadHandler").AddComponent<ReloadHandler>();
    handler.mag = mag.ref();
    // The instance is set on creation, before the handler has started.
    EXPECT_EQ(ReloadHandler::ins.get(), &handler);
    Step();
    EXPECT_TRUE(one.playing());
    EXPECT_FALSE(two.playing());
    Step(10);
    EXPECT_EQ(mag.transform().localPosition(), glm::vec3(0, -0.2f, 0));

    // A second handler takes over as the instance at once. Having no magazine costs it only a log
    // line when it starts.
    auto& lost = engine.CreateObject("Lost").AddComponent<ReloadHandler>();
    EXPECT_EQ(ReloadHandler::ins.get(), &lost);
    Step();
    EXPECT_TRUE(engine.log().Contains("ReloadHandler on \"Lost\": no mag"));
}

}  // namespace
}  // namespace longshot
