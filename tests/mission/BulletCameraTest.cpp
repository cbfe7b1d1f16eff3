/*
 * Follows a mission's final shot from the trigger to the recorded success: time freezes, a bullet
 * flies with a camera beside it, time resumes, and a moment later the mission completes.
 * CreateBullet's State marks the way, with 1 for the launch, 2 for the flight and 3 for the end.
 * Since the time scale is 0 meanwhile, the flight is measured in real time. Tests that play a
 * mission set up ground, weapon and figures first, then call Begin, then Shoot; others fire the
 * bullet directly. Further cases remove a piece of the setup and expect the success to be recorded
 * anyway.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <glm/geometric.hpp>

#include "aiming/CreateBullet.h"
#include "aiming/TargetCamScript.h"
#include "content/LevelsManager.h"
#include "mission/Citizen.h"
#include "mission/MissionFixture.h"
#include "mission/PlayScreenController.h"
#include "mission/PlayerShooting.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"

namespace longshot {
namespace {

// The mission scene with its bullet camera: the camera tagged "BulletCam" (off) and the
// CreateBullet on the object tagged "BulletScript".
class BulletCameraTest : public testing::MissionFixture {
  protected:
    BulletCameraTest() {
        SetWeaponClip(30, 3);
        GameObject& cam = engine().CreateObject("BulletCam");
        cam.SetTag("BulletCam");
        camera_ = &cam.AddComponent<Camera>();
        // The camera starts off, so finding it on later shows that the shot switched it on.
        camera_->SetEnabled(false);
        screen().BulletCam = RefTo(*camera_);
        GameObject& holder = engine().CreateObject("BulletScript");
        holder.SetTag("BulletScript");
        bullet_ = &holder.AddComponent<CreateBullet>();
    }

    CreateBullet& bullet() { return *bullet_; }
    Camera& camera() { return *camera_; }
    float Scale() { return engine().time().timeScale(); }
    double RealNow() { return engine().time().unscaledTime(); }
    bool Completed() { return levels().ActiveMission().Completed; }

    // One target, killed by the next shot from 10 m behind it.
    Citizen& LastTarget() {
        AddGround();
        // Enough damage for a single hit to kill, which makes the next shot the final one.
        SetWeaponDamage(1000);
        Citizen& target = *MakeFigure("Target", {0, 0, 0}).GetComponent<Citizen>();
        AimFrom({0, 1.2f, -10});
        return target;
    }
    void AimFrom(glm::vec3 at) {
        Transform& gun = shooting().gameObject().transform();
        gun.SetPosition(at);
        // Looking at a point one unit further along z makes the gun face straight down +z,
        // whatever its position.
        gun.LookAt(at + glm::vec3(0, 0, 1));
    }
    // Call this once the figures exist. One frame runs before the game starts and four after it,
    // so the shot falls in a mission under way.
    void Begin() {
        Step();
        screen().StartGame();
        Step(4);
    }

  private:
    Camera* camera_ = nullptr;
    CreateBullet* bullet_ = nullptr;
};

TEST_F(BulletCameraTest, TheFinalShotFreezesTimeFliesAndCompletesTheMission) {
    Citizen& target = LastTarget();
    Begin();
    const int full = shooting().BulletCount();
    shooting().Shoot();
    EXPECT_TRUE(target.IsDead);
    EXPECT_EQ(Scale(), 0);
    EXPECT_TRUE(camera().enabled());
    EXPECT_EQ(bullet().State, 1);
    ASSERT_NE(engine().Find("Bullet2"), nullptr);

    // The cap of 200 frames turns a flight that never ends into a failure instead of a hang.
    ASSERT_TRUE(StepUntil([&] { return bullet().State == 3; }, 200));
    EXPECT_EQ(Scale(), 1);
    EXPECT_EQ(engine().Find("Bullet2"), nullptr) << "the bullet is gone";
    EXPECT_FALSE(Completed());
    EXPECT_EQ(shooting().BulletCount(), full) << "the clip waits out the flight";

    Step(3);
    EXPECT_FALSE(Completed()) << "0.3 s after the flight";
    // The bullet camera stays on through the pause after the flight and goes off by the time the
    // mission is complete.
    EXPECT_TRUE(camera().enabled());
    Step(3);
    EXPECT_TRUE(Completed()) << "0.6 s after the flight";
    EXPECT_TRUE(screen().IsMissionSucceeded());
    EXPECT_FALSE(camera().enabled());
    // The shot is taken off the clip only now; during the flight the count was still full.
    EXPECT_EQ(shooting().BulletCount(), full - 1);
}

TEST_F(BulletCameraTest, AFlightTakesTwoSecondsThenOneForEveryTenUnitsOfRealTime) {
    // The time is 2 s of launch plus distance / 10: 30 units give 2 + 3 = 5 s, and 1.5 units give
    // 2 + 0.15 = 2.15 s. At 0.1 s a frame the flights last 30 frames, or 31 with rounding, and 2
    // frames.
    struct Case {
        const char* name;
        float distance;
        float scaleBefore;
        double seconds;  // of real time, at the least
        std::size_t fewestFlightFrames;
        std::size_t mostFlightFrames;
    };
    // Frames are 0.1 s and each phase ends on the first frame past its length.
    const Case cases[] = {{"30 units", 30, 1, 5.0, 30, 31},
                          {"30 units from a slowed game", 30, 0.25f, 5.0, 30, 31},
                          {"1.5 units", 1.5f, 1, 2.15, 2, 2},
                          {"no distance: it arrives in the first frame", 0, 1, 2.0, 1, 1}};
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine().time().SetTimeScale(c.scaleBefore);
        // "Case 2" is logged once per flight frame. The log keeps the lines of earlier cases, so
        // their number is noted here and subtracted later.
        const std::size_t flightBefore = LogCount("Case 2");
        const glm::vec3 start{1, 2, 3};
        const glm::vec3 target = start + glm::vec3(0, 0, c.distance);
        const double fired = RealNow();
        bullet().FireBullet(start, target, glm::quat(1, 0, 0, 0));
        EXPECT_EQ(Scale(), 0);
        ASSERT_TRUE(StepUntil([&] { return bullet().State == 3; }, 200));
        const double took = RealNow() - fired;
        EXPECT_GE(took, c.seconds - 1e-3);
        // Launch and flight can each overrun by up to one frame, hence two steps of slack.
        EXPECT_LE(took, c.seconds + 2 * kStep + 1e-3);
        const std::size_t flightFrames = LogCount("Case 2") - flightBefore;
        EXPECT_GE(flightFrames, c.fewestFlightFrames);
        EXPECT_LE(flightFrames, c.mostFlightFrames);
        // The scale ends at 1 rather than at its earlier value, as the case that starts at 0.25
        // shows.
        EXPECT_EQ(Scale(), 1);
        EXPECT_LT(glm::distance(bullet().TargetPos, target), 1e-4f);
        Step();
    }
}

TEST_F(BulletCameraTest, TheCameraRidesBesideTheBullet) {
    Step();
    bullet().FireBullet({0, 0, 0}, {0, 0, 30}, glm::quat(1, 0, 0, 0));
    GameObject* flying = engine().Find("Bullet2");
    ASSERT_NE(flying, nullptr);
    // Fired: the bullet sits 0.8 behind the muzzle, the camera behind and left of it.
    EXPECT_LT(glm::distance(flying->transform().position(), glm::vec3(0, 0, -0.8f)), 1e-4f);
    EXPECT_LT(glm::distance(camera().transform().position(), glm::vec3(-0.3f, 0, -1.15f)), 1e-4f);
    Step(10);  // 1 s into the launch: half way to its end
    // Half of the 2 s launch has carried the bullet 0.5 forward, from -0.8 to -0.3.
    EXPECT_NEAR(flying->transform().position().z, -0.3f, 1e-3f);
    EXPECT_NEAR(camera().transform().position().x, -0.15f, 1e-3f);
    const glm::vec3 spin = flying->FindChild("Model")->transform().localEulerAngles();
    // Ten frames at 2 degrees each.
    EXPECT_NEAR(spin.z, 20, 1e-2f) << "2 degrees a frame";
    ASSERT_TRUE(StepUntil([&] { return bullet().State == 2; }));
    Step(15);  // half way through the 3 s flight
    // Both the bullet and the camera are moving, so the camera is measured in the bullet's own
    // space, where only its sideways slide shows in x.
    const glm::vec3 local =
        flying->transform().InverseTransformPoint(camera().transform().position());
    EXPECT_GT(local.x, -0.15f) << "slid towards the bullet's side";
    EXPECT_LT(local.x, 0.06f);
}

// Each flag says whether that piece is present. The model flag counts only when the template
// exists.
struct Broken {
    const char* name;
    bool bulletTemplate;
    bool model;
    bool bulletScript;
};

class BrokenBulletCameraTest : public BulletCameraTest,
                               public ::testing::WithParamInterface<Broken> {};

TEST_P(BrokenBulletCameraTest, TimeRunsOnAndTheSuccessIsStillRecorded) {
    const Broken& broken = GetParam();
    if (!broken.bulletTemplate) {
        std::filesystem::remove(resources.path() / "Bullet2.json");
    } else if (!broken.model) {
        // The template still loads but has no "Model" child.
        resources.Write("Bullet2.json", R"({"objects": [{"name": "Bullet2"}]})");
    }
    if (!broken.bulletScript) {
        // The bullet script goes with its object, so bullet() must not be used after this point in
        // the test.
        engine().Destroy(bullet().gameObject());
    }
    LastTarget();
    Begin();
    shooting().Shoot();
    // Time must never stay frozen when there is no flight to release it.
    EXPECT_EQ(Scale(), 1);
    EXPECT_TRUE(Logged(broken.bulletScript ? "the final shot is not replayed"
                                           : "the final shot has no bullet camera"));
    EXPECT_EQ(engine().Find("Bullet2"), nullptr);
    // Without a flight the usual delay runs from the shot itself: not complete after 0.4 s,
    // complete after 0.6 s.
    Step(4);
    EXPECT_FALSE(Completed());
    Step(2);
    EXPECT_TRUE(Completed());
    EXPECT_FALSE(camera().enabled());
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenBulletCameraTest,
                         ::testing::Values(Broken{"NoBulletTemplate", false, false, true},
                                           Broken{"NoModel", true, false, true},
                                           Broken{"NoBulletScript", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletCameraTest, TheCameraAimsAtTheKilledFiguresOwnHit) {
    // Made in both orders, so the ray test meets them in either.
    for (const bool targetFirst : {true, false}) {
        SCOPED_TRACE(targetFirst ? "target made first" : "civilian made first");
        AddGround();
        SetWeaponDamage(1000);
        GameObject* target = nullptr;
        GameObject* civilian = nullptr;
        if (targetFirst) {
            target = &MakeFigure("Target", {0, 0, 0});
            // The civilian stands 3 units behind the target on the line of fire, so the ray meets
            // both and two hits are recorded.
            civilian = &MakeFigure("Citizen", {0, 0, 3});
        } else {
            civilian = &MakeFigure("Citizen", {0, 0, 3});
            target = &MakeFigure("Target", {0, 0, 0});
        }
        AimFrom({0, 1.2f, -10});
        Begin();
        shooting().Shoot();
        ASSERT_EQ(shooting().lastHits.size(), 2u);
        // The target's hit comes first in either order of creation, and the bullet must fly to
        // that point. The civilian is listed as a hit too but loses no health.
        const HitData& killed = shooting().lastHits.front();
        ASSERT_EQ(killed.Cit.get(), target->GetComponent<Citizen>());
        EXPECT_EQ(bullet().TargetPos, killed.Point);
        EXPECT_LT(bullet().TargetPos.z, 0.5f) << "on the target, not the civilian behind";
        EXPECT_EQ(civilian->GetComponent<Citizen>()->Health, Citizen::kDefaultHealth);
        // The flight is played out so that the next round does not start in frozen time.
        ASSERT_TRUE(StepUntil([&] { return bullet().State == 3; }, 200));
        // Both figures are removed, or the next round's ray would meet four of them.
        engine().Destroy(*target);
        engine().Destroy(*civilian);
        Step();
    }
}

TEST_F(BulletCameraTest, TheTargetCameraWaitsAFrameThenHoldsItsPoseInFrontOfTheTarget) {
    GameObject& cam = engine().CreateObject("TargetCam");
    cam.transform().SetPosition({50, 50, 50});
    auto& follow = cam.AddComponent<TargetCamScript>();
    GameObject& target = engine().CreateObject("Somebody");
    target.SetTag("Target");
    target.transform().SetPosition({4, 0, 2});
    target.transform().SetEulerAngles({0, 90, 0});
    // The first frame only finds the object by its tag; the camera moves on the second.
    Step();
    EXPECT_EQ(follow.Target.get(), &target);
    EXPECT_EQ(cam.transform().position(), glm::vec3(50, 50, 50)) << "found, not yet followed";
    Step();
    // Facing +x, "in front" is 2.3 along +x and 1 up; the camera looks back along -x.
    EXPECT_LT(glm::distance(cam.transform().position(), glm::vec3(6.3f, 1, 2)), 1e-4f);
    EXPECT_LT(glm::distance(cam.transform().forward(), glm::vec3(-1, 0, 0)), 1e-4f);
}

}  // namespace
}  // namespace longshot
