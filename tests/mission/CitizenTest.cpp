/*
 * Puts figures on a bare ground and checks how they move, animate, take hits, die and leave. A
 * test makes a figure, gives it an order or a hit, steps the engine when movement is involved, and
 * then reads the agent's speed, the animation flags, the health or the log. The tag decides much
 * of the behaviour: "Target", "Citizen" and "Flesh/Civilian" differ in how a death is reported and
 * in where they walk. Whatever a figure looks for when it starts must exist before its first
 * Step().
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "mission/Citizen.h"
#include "mission/MissionFixture.h"
#include "mission/PlayScreenController.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/Engine.h"

namespace longshot {
namespace {

using Action = Enums::Action;
using testing::Near;

class CitizenTest : public testing::MissionFixture {
  protected:
    CitizenTest() { AddGround(); }

    // Runs one frame before handing out the component, so the figure has started by then. A test
    // that has to set a field before the start calls MakeFigure itself and steps afterwards.
    Citizen& Figure(const std::string& tag, glm::vec3 at = {0, 0, 0}) {
        GameObject& body = MakeFigure(tag, at);
        Step();
        return *body.GetComponent<Citizen>();
    }
    static bool Anim(Citizen& figure, std::string_view name) {
        return figure.AnimatorC->GetBool(name);
    }
    // Leaves out the vertical part, so height changes along the way do not count as speed.
    static float GroundSpeed(const Citizen& figure) {
        const glm::vec3 v = figure.NavMesh->velocity();
        return glm::length(glm::vec2(v.x, v.z));
    }
};

TEST_F(CitizenTest, WalksAndRunsAtTheirSpeedsWithTheirAnimations) {
    struct Case {
        const char* name;
        Action action;
        float speed;
        bool walk;
        bool escape;
    };
    const Case cases[] = {
        {"walk", Action::Walk, Citizen::kWalkSpeed, true, false},
        {"run", Action::Run, Citizen::kRunSpeed, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Citizen& figure = Figure("Target", {-10, 0, 0});
        figure.SetDestination({10, 0, 0}, c.action);
        // The way is 20 units long, enough for the figure to be still moving at full speed when it
        // is measured.
        Step(20);
        EXPECT_FLOAT_EQ(figure.NavMesh->speed, c.speed);
        EXPECT_NEAR(GroundSpeed(figure), c.speed, 0.1f) << "really moves at that speed";
        EXPECT_EQ(Anim(figure, "Walk"), c.walk);
        EXPECT_EQ(Anim(figure, "Escape"), c.escape);

        figure.ActivateIdleState();
        EXPECT_FALSE(Anim(figure, "Walk"));
        EXPECT_FALSE(Anim(figure, "Escape"));
        EXPECT_FLOAT_EQ(figure.NavMesh->speed, c.speed) << "idle leaves the agent alone";
        engine().Destroy(figure.gameObject());
    }
}

TEST_F(CitizenTest, AnyOtherActionSetsTheDestinationOnly) {
    Citizen& figure = Figure("Target");
    const float speed = figure.NavMesh->speed;
    figure.SetDestination({5, 0, 5}, Action::Wait);
    // The tolerance leaves room for the agent to settle on a nearby point of the mesh.
    EXPECT_NEAR(figure.NavMesh->destination().x, 5, 0.3);
    EXPECT_FLOAT_EQ(figure.NavMesh->speed, speed);
    EXPECT_FALSE(Anim(figure, "Walk"));
    EXPECT_FALSE(Anim(figure, "Escape"));
}

TEST_F(CitizenTest, HealthOneHundredAgainstDamageFortyDiesAtTheThirdHit) {
    SetWeaponDamage(40);
    Citizen& figure = Figure("Target");
    figure.Hit(false, true);
    figure.Hit(false, false);
    // 100 - 40 - 40 leaves 20, and the third hit takes it to -20, which is death. The second
    // argument of the first hit marks it as a head shot.
    EXPECT_EQ(figure.Health, 20);
    EXPECT_FALSE(figure.IsDead) << "a head shot costs no more than a body shot";
    figure.Hit(false, false);
    EXPECT_TRUE(figure.IsDead);
    EXPECT_FALSE(figure.NavMesh->enabled()) << "stops where it stands";
}

TEST_F(CitizenTest, FallsForwardWhenShotFromBehindAndBackwardFromTheFront) {
    for (bool isBack : {true, false}) {
        SCOPED_TRACE(isBack ? "from behind" : "from the front");
        Citizen& figure = Figure("Target");
        figure.Death(isBack, false);
        EXPECT_EQ(Anim(figure, "DeathF"), isBack);
        EXPECT_EQ(Anim(figure, "DeathB"), !isBack);
        EXPECT_EQ(LogCount(isBack ? "true" : "false"), 1u) << "the direction is logged";
    }
}

TEST_F(CitizenTest, OnlyACivilianOfTheMissionReportsItsDeathAndAgainOnEveryFurtherHit) {
    SetWeaponDamage(100);
    for (const char* tag : {"Target", "Flesh/Civilian"}) {
        SCOPED_TRACE(tag);
        Citizen& figure = Figure(tag);
        figure.Hit(false, false);
        figure.Hit(true, false);
        EXPECT_TRUE(figure.IsDead);
    }
    // Read before the mission's own civilian exists, so the zero covers both tags and both of
    // their hits.
    EXPECT_EQ(LogCount("Citizen is dead"), 0u);
    EXPECT_FALSE(screen().IsMissionFailed());

    Citizen& civilian = Figure("Citizen");
    civilian.Hit(false, false);
    EXPECT_EQ(LogCount("Citizen is dead"), 1u);
    EXPECT_TRUE(screen().IsMissionFailed());
    civilian.Hit(true, false);
    EXPECT_EQ(LogCount("Citizen is dead"), 2u) << "a dead body hit again reports again";
    // Health is not held at zero: 100 - 100 - 100 gives -100.
    EXPECT_EQ(civilian.Health, -100);
}

TEST_F(CitizenTest, APasserByWalksToASpawnPointAndStaysThere) {
    const glm::vec3 spawn{6, 0, 0};
    // The point has to be there before the figure is made, because Figure() runs the frame after
    // which Dest is expected to be set.
    MakePoint("Spawn", "Spawn", spawn);
    Citizen& passerBy = Figure("Flesh/Civilian", {-4, 0, 0});
    ASSERT_TRUE(passerBy.Dest);
    Step(5);
    EXPECT_NEAR(GroundSpeed(passerBy), Citizen::kWalkSpeed, 0.1f);
    ASSERT_TRUE(StepUntil([&] { return Near(passerBy.transform().position(), spawn); }));
    Step(50);
    EXPECT_TRUE(passerBy.gameObject().IsLive()) << "not destroyed on arrival";
}

TEST_F(CitizenTest, ACivilianOfTheMissionLeavesOnlyOnceItArrivesWhereItWasSent) {
    GameObject& standing = Figure("Citizen", {-5, 0, 0}).gameObject();
    const glm::vec3 exit{5, 0, 5};
    GameObject& dest = MakePoint("Exit", "Untagged", exit);
    GameObject& leaving = MakeFigure("Citizen", {0, 0, 0});
    // Dest is assigned before the first frame, so the figure finds it at its start and walks off
    // without an order from the test.
    leaving.GetComponent<Citizen>()->Dest = dest.ref();
    Step();
    Citizen& walker = *leaving.GetComponent<Citizen>();
    Step(5);
    EXPECT_NEAR(GroundSpeed(walker), Citizen::kWalkSpeed, 0.1f);
    walker.RunForestRun();  // as after a shot
    Step(5);
    EXPECT_NEAR(GroundSpeed(walker), Citizen::kRunSpeed, 0.1f);

    // The walker is gone once it arrives, so the wait watches a ref, which turns false when its
    // object is destroyed, instead of touching the component.
    const auto ref = leaving.ref();
    ASSERT_TRUE(StepUntil([&] { return !ref; }));
    EXPECT_TRUE(standing.IsLive()) << "never sent anywhere, never leaves";
}

}  // namespace
}  // namespace longshot
