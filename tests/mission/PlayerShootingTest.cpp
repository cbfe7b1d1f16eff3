/*
 * Fires a PlayerShooting at placed figures and checks the whole course of a shot: whether it is
 * allowed, which figure it harms, what is recorded in lastHits and how bystanders react. A shot
 * needs a started game, a loaded clip and a fire-rate timer that has run out, so tests aim, call
 * Begin, shoot and then step a frame before reading most results. The clip is read back through
 * the bullet icons, whose colour shows loaded or spent. Loops over cases destroy their figures at
 * the end, so that no body stands in the next ray.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "economy/SettingsManager.h"
#include "economy/SoundManager.h"
#include "mission/Citizen.h"
#include "mission/MissionFixture.h"
#include "mission/PlayScreenController.h"
#include "mission/PlayerShooting.h"
#include "mission/TargetActionData.h"
#include "mission/TargetScript.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"

namespace longshot {
namespace {

using Action = Enums::Action;
using testing::LevelSpec;
using testing::StepSpec;
using testing::TargetSpec;

// Icon colours for a loaded and a spent round. They are compared exactly, so the shooting code
// must set these very values.
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kSpent{0, 0, 0, 0.3f};

class PlayerShootingTest : public testing::MissionFixture {
  protected:
    // A clip deep enough for every table of cases; the clip test sets its own.
    PlayerShootingTest() { SetWeaponClip(30, 3); }

    // The weapon stands 10 m behind the origin, looking along +z.
    GameObject& gun() { return shooting().gameObject(); }
    // `towards` is a direction, not a point: it is added to the position before LookAt. With {0,
    // 0.5, 1} from a height of 1.2, the ray is 6.2 m up by the time it reaches the origin.
    void AimFrom(glm::vec3 at, glm::vec3 towards = {0, 0, 1}) {
        gun().transform().SetPosition(at);
        gun().transform().LookAt(at + towards);
    }
    // The first frame makes the clip; the fire-rate timer then runs past 0.3 s.
    void Begin() {
        Step();
        screen().StartGame();
        Ready();
    }
    // Four frames are 0.4 s. Three would land right at the 0.3 s limit, where rounding could
    // decide whether the next shot is refused.
    void Ready() { Step(4); }
    // A target off the ray: a shot that leaves none alive would end the mission.
    void KeepMissionGoing() { Figure("Target", {15, 0, 15}); }
    void DumpLog() {
        for (const auto& l : engine().log().lines())
            std::cerr << l.text << "\n";
    }
    Citizen& Figure(const std::string& tag, glm::vec3 at, float yaw = 0) {
        GameObject& body = MakeFigure(tag, at);
        body.transform().SetEulerAngles({0, yaw, 0});
        return *body.GetComponent<Citizen>();
    }
    int WhiteIcons() {
        int white = 0;
        for (const auto& icon : shooting().bullets) {
            white += icon->GetComponent<Image>()->color() == kWhite ? 1 : 0;
        }
        return white;
    }
    // Also true for a clip without icons, so check the number of bullets before relying on it.
    bool AllSpent() {
        for (const auto& icon : shooting().bullets) {
            if (icon->GetComponent<Image>()->color() != kSpent) {
                return false;
            }
        }
        return true;
    }
    // The count runs on through the whole test, so compare it with an earlier reading when shots
    // have been fired before.
    int ShotSounds() { return host().GetComponent<SoundManager>()->Shoot->playCount(); }
    static bool Anim(Citizen& figure, std::string_view name) {
        return figure.AnimatorC->GetBool(name);
    }
};

TEST_F(PlayerShootingTest, ASecondShotTooSoonChangesNothing) {
    AddGround();
    KeepMissionGoing();
    Citizen& civilian = Figure("Citizen", {0, 0, 0});
    // The first shot has to miss, so that the civilian keeps full health and any later loss could
    // only come from the second shot.
    AimFrom({0, 1.2f, -10}, {0, 0.5f, 1});  // over the civilian's head
    Begin();
    const int full = shooting().BulletCount();
    shooting().Shoot();
    Step();
    ASSERT_EQ(shooting().BulletCount(), full - 1);
    ASSERT_EQ(ShotSounds(), 1);
    ASSERT_TRUE(Anim(civilian, "Escape"));

    // Clears the Escape flag raised by the first shot; otherwise the last check could not tell
    // whether the refused shot raised it again.
    civilian.ActivateIdleState();
    Step();
    AimFrom({0, 1.2f, -10});  // now straight at the civilian
    shooting().Shoot();       // 0.2 s after the first
    EXPECT_NEAR(shooting().timer, 0.2f, 1e-4f) << "a refused shot keeps the fire-rate timer";
    Step();
    EXPECT_EQ(shooting().BulletCount(), full - 1);
    EXPECT_EQ(ShotSounds(), 1);
    EXPECT_EQ(civilian.Health, Citizen::kDefaultHealth);
    EXPECT_FALSE(Anim(civilian, "Escape")) << "a refused shot scatters no one";
}

TEST_F(PlayerShootingTest, AnEmptyClipRefusesShotsAndRefillsOverTheReloadTime) {
    SetWeaponClip(5, 2.5f);
    AimFrom({0, 1.2f, -10}, {0, 1, 0});  // at the sky
    Begin();
    ASSERT_EQ(shooting().bullets.size(), 5u);
    ASSERT_EQ(WhiteIcons(), 5);
    // Four shots, each followed by the fire-rate wait. The fifth is fired separately below, so
    // that the start of the reload can be timed to the frame.
    for (int shot = 0; shot < 4; ++shot) {
        shooting().Shoot();
        Ready();
    }
    shooting().Shoot();
    Step();  // the last DecreaseBullet runs: the reload begins
    const double began = engine().time().time();
    EXPECT_TRUE(AllSpent());
    EXPECT_TRUE(screen().IsReloading);
    const int sounds = ShotSounds();
    shooting().Shoot();
    EXPECT_EQ(ShotSounds(), sounds) << "refused while reloading";

    struct Case {
        double since;  // game seconds since the reload began
        int white;
        bool reloading;
    };
    // 2.5 s for 5 rounds makes one round every 0.5 s. The first is back between 0.2 and 0.4 s, the
    // second between 0.7 and 0.9 s. Reloading lasts beyond the fifth round and ends between 2.7
    // and 2.9 s, so a full clip alone does not yet allow a shot.
    const Case cases[] = {{0.2, 0, true}, {0.4, 1, true}, {0.7, 1, true},
                          {0.9, 2, true}, {1.4, 3, true}, {1.9, 4, true},
                          {2.4, 5, true}, {2.7, 5, true}, {2.9, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.since) + " s");
        // The half frame of slack keeps rounding in the summed clock from adding a frame. The
        // times count from `began`, so each case goes on from where the last one stopped.
        while (engine().time().time() - began < c.since - kStep / 2) {
            Step();
        }
        EXPECT_EQ(WhiteIcons(), c.white);
        EXPECT_EQ(shooting().BulletCount(), c.white);
        EXPECT_EQ(screen().IsReloading, c.reloading);
    }
    shooting().Shoot();
    Step();
    EXPECT_EQ(ShotSounds(), sounds + 1);
    EXPECT_EQ(shooting().BulletCount(), 4);
}

TEST_F(PlayerShootingTest, AReloadTimeOfZeroStillRefillsTheClip) {
    SetWeaponClip(2, 0);
    AimFrom({0, 1.2f, -10}, {0, 1, 0});
    Begin();
    shooting().Shoot();
    Ready();
    shooting().Shoot();
    Step();
    ASSERT_TRUE(screen().IsReloading);
    EXPECT_TRUE(Logged("each reload step takes 0.01 s"));
    // Each step is far shorter than a 0.1 s frame, so five frames are ample for the two rounds.
    Step(5);
    EXPECT_FALSE(screen().IsReloading);
    EXPECT_EQ(WhiteIcons(), 2);
}

TEST_F(PlayerShootingTest, AFigureWithoutItsPreciseColliderIsSkippedWithALine) {
    AddGround();
    KeepMissionGoing();
    GameObject& odd = engine().CreateObject("Scarecrow");
    odd.SetTag("Target");
    odd.SetLayer(8);
    // The capsule lets the ray find the figure, but the exact test needs a MeshCollider. The
    // figure is then left out of lastHits and unharmed, while the round is still used up.
    odd.AddComponent<CapsuleCollider>();
    odd.transform().SetPosition({0, 1, 0});
    odd.AddComponent<Citizen>();
    AimFrom({0, 1.2f, -10});
    Begin();
    shooting().Shoot();
    Step();
    EXPECT_TRUE(Logged("figure \"Scarecrow\" has no MeshCollider"));
    EXPECT_TRUE(shooting().lastHits.empty());
    EXPECT_EQ(odd.GetComponent<Citizen>()->Health, Citizen::kDefaultHealth);
    EXPECT_EQ(shooting().BulletCount(), 29) << "the shot itself went off";
}

TEST_F(PlayerShootingTest, OnlyTheNearestFigureOnTheRayIsHarmed) {
    struct Case {
        const char* nearer;
        const char* farther;
    };
    AddGround();
    // The tags are swapped between the cases to show that distance decides, not whether the figure
    // is a target or a civilian.
    for (const Case c : {Case{"Citizen", "Target"}, Case{"Target", "Citizen"}}) {
        SCOPED_TRACE(std::string(c.nearer) + " nearer");
        // Ten points leave the struck figure at 90, so no one dies and the mission goes on without
        // a spare target.
        SetWeaponDamage(10);
        Citizen& near = Figure(c.nearer, {0, 0, 0});
        Citizen& far = Figure(c.farther, {0, 0, 3});
        AimFrom({0, 1.2f, -10});
        Begin();
        shooting().Shoot();
        Step();
        EXPECT_EQ(near.Health, Citizen::kDefaultHealth - 10);
        EXPECT_EQ(far.Health, Citizen::kDefaultHealth);
        // lastHits keeps both figures with the nearest in front, and the damage goes to that first
        // entry alone.
        ASSERT_EQ(shooting().lastHits.size(), 2u) << "both were examined";
        EXPECT_EQ(shooting().lastHits.front().Cit.get(), &near);
        engine().Destroy(near.gameObject());
        engine().Destroy(far.gameObject());
        Step();
    }
}

TEST_F(PlayerShootingTest, OnlyAStruckPoseIsAHit) {
    struct Case {
        const char* name;
        float height;
        bool walking;
        bool harmed;
    };
    const Case cases[] = {{"the chest of a standing figure", 1.2f, false, true},
                          {"between the legs of a walking figure", 0.4f, true, false}};
    AddGround();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWeaponDamage(10);
        Citizen& figure = Figure("Target", {0, 0, 0});
        Step();
        if (c.walking) {
            figure.WalkAnim();
        }
        AimFrom({0, c.height, -10});
        Begin();
        // Read just before the shot, so that lines logged while the figure was set up are not
        // counted.
        const std::size_t examined = LogCount("Target");
        shooting().Shoot();
        Step();
        // A shot is tested in two stages. The coarse collider logs the figure in both cases, but
        // only a ray that meets the posed body enters lastHits and does harm. At 0.4 m the ray
        // passes between the walking legs, so the figure is logged and keeps its health.
        EXPECT_EQ(LogCount("Target"), examined + 1) << "the coarse collider was struck";
        EXPECT_EQ(figure.Health, c.harmed ? 90 : Citizen::kDefaultHealth);
        EXPECT_EQ(shooting().lastHits.size(), c.harmed ? 1u : 0u);
        engine().Destroy(figure.gameObject());
        Step();
    }
}

TEST_F(PlayerShootingTest, AMissStillSendsCiviliansRunningAndTargetsEscaping) {
    LevelSpec level;
    for (float x : {-4.0f, 4.0f}) {
        // None of the scripted actions is Run, so finding Run afterwards can only be the effect of
        // the shot.
        level.targets.push_back(TargetSpec{
            {{Action::Spawn, {x, 0, 5}}, {Action::Speak, {x, 0, 5}}, {Action::Walk, {x, 0, 12}}},
            x < 0 ? 0 : 1});
    }
    StartMission(level, testing::NamedMaterials(2));
    Citizen& civilian = Figure("Citizen", {2, 0, 0});
    // Aimed straight up, so no figure is on the ray and the reactions come from the shot being
    // fired, not from a hit.
    AimFrom({0, 1.2f, -10}, {0, 1, 0});
    Begin();
    shooting().Shoot();
    Step(3);
    EXPECT_TRUE(shooting().lastHits.empty());
    EXPECT_TRUE(Anim(civilian, "Escape"));
    for (GameObject* definition : engine().FindGameObjectsWithTag("TargetData")) {
        const TargetScript& target = DefinitionOf(*definition);
        ASSERT_TRUE(target.actionData);
        EXPECT_EQ(target.actionData->Type, Action::Run);
        EXPECT_TRUE(target.CitizenScript->AnimatorC->GetBool("Escape"));
    }
}

TEST_F(PlayerShootingTest, HeightAndSideOfThePreciseHitAreRecorded) {
    struct Case {
        const char* name;
        float height;
        float yaw;  // the figure faces +z at 0, the weapon at 180
        bool headShot;
        bool back;
        const char* fall;
    };
    // The line between chest and head lies somewhere from 1.6 to 1.7 m. The weapon fires along +z,
    // so a figure at yaw 0 faces away and is struck in the back, which leads to DeathF; turned by
    // 180 it gets DeathB.
    const Case cases[] = {{"head, from behind", 1.7f, 0, true, true, "DeathF"},
                          {"chest, from behind", 1.6f, 0, false, true, "DeathF"},
                          {"head, from the front", 1.7f, 180, true, false, "DeathB"},
                          {"chest, from the front", 1.6f, 180, false, false, "DeathB"}};
    AddGround();
    KeepMissionGoing();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWeaponDamage(40);
        Citizen& figure = Figure("Target", {0, 0, 0}, c.yaw);
        AimFrom({0, c.height, -10});
        Begin();
        shooting().Shoot();
        Step();
        ASSERT_EQ(shooting().lastHits.size(), 1u);
        const HitData& hit = shooting().lastHits.front();
        EXPECT_EQ(hit.IsHeadShot, c.headShot);
        EXPECT_EQ(hit.IsBack, c.back);
        EXPECT_NEAR(hit.Point.y, c.height, 1e-3f);
        // The ray starts at z = -10 and runs level along +z, so its length is 10 plus the z of the
        // point struck.
        EXPECT_NEAR(hit.Distance, 10 + hit.Point.z, 1e-3f);
        EXPECT_EQ(figure.Health, 60) << "a head shot does no more harm";
        // Health was 100 - 40 = 60, which one more shot would not use up. The spare target from
        // KeepMissionGoing lets the mission outlive this death.
        figure.Health = 1;  // the next shot kills
        Ready();
        shooting().Shoot();
        Step();
        EXPECT_TRUE(figure.IsDead);
        EXPECT_TRUE(Anim(figure, c.fall));
        engine().Destroy(figure.gameObject());
        Step();
    }
}

TEST_F(PlayerShootingTest, BloodMarksAHitOnlyWhileTheSettingIsOn) {
    host().AddComponent<SettingsManager>();
    AddGround();
    KeepMissionGoing();
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "blood on" : "blood off");
        SettingsManager::Instance()->SetBloodActive(on);
        SetWeaponDamage(1);
        // A new figure for each setting: blood is a child of the body it marks, so a reused body
        // would still carry the mark from the first pass.
        Citizen& figure = Figure("Citizen", {0, 0, 0});
        AimFrom({0, 1.2f, -10});
        Begin();
        shooting().Shoot();
        Step();
        ASSERT_EQ(shooting().lastHits.size(), 1u);
        GameObject* blood = figure.gameObject().FindChild("Blood");
        // An ASSERT, because the block below dereferences `blood` and must not be reached with a
        // null pointer while the setting is on.
        ASSERT_EQ(blood != nullptr, on);
        if (on) {
            EXPECT_NEAR(blood->transform().position().y, 1.2f, 1e-3f);
            EXPECT_NEAR(blood->transform().position().z, shooting().lastHits.front().Point.z,
                        1e-3f);
        }
        engine().Destroy(figure.gameObject());
        Step();
    }
}

TEST_F(PlayerShootingTest, WithoutItsPartsTheClipStaysEmptyAndShotsAreRefused) {
    struct Case {
        const char* name;
        bool holder;
        std::string icon;
    };
    const Case cases[] = {{"no BulletHolder", false, "Ui/BulletIcon"},
                          {"no icon template", true, "Ui/NoSuchIcon"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& bare = engine().CreateObject(std::string("Bare ") + c.name);
        // A second shooting component on a bare object, built by hand so that one part can be left
        // out: first the holder, then a usable icon path.
        auto& shot = bare.AddComponent<PlayerShooting>();
        shot.PlayScreenCtrl = RefTo(screen());
        shot.Bullet = c.icon;
        if (c.holder) {
            shot.BulletHolder = engine().CreateObject("Holder").ref();
        }
        screen().StartGame();
        // Half a second also runs the fire-rate timer out, so the refusal below is due to the
        // empty clip and not to the timer.
        Step(5);
        EXPECT_TRUE(shot.bullets.empty());
        EXPECT_EQ(shot.BulletCount(), 0);
        EXPECT_FALSE(screen().IsReloading) << "nothing to reload";
        const int sounds = ShotSounds();
        shot.Shoot();
        Step();
        EXPECT_EQ(ShotSounds(), sounds);
        EXPECT_TRUE(Logged(c.holder ? "could not be made" : "no BulletHolder"));
    }
}

}  // namespace
}  // namespace longshot
