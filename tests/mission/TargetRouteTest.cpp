/*
 * Runs targets along their routes in a real mission and checks how they move, wait, flee and end
 * the mission. A route is a list of steps; the target's definition object walks through it and
 * moves a separate body, and reaching the end counts as an escape, which fails the mission. A shot
 * cuts the route short and turns its last step into a run. The tests step the engine until a state
 * is reached rather than for fixed times, and read the body only while it exists, since an escape
 * removes it.
 */
#include <gtest/gtest.h>

#include "mission/Citizen.h"
#include "mission/GameController.h"
#include "mission/GamePlay.h"
#include "mission/MissionFixture.h"
#include "mission/PlayScreenController.h"
#include "mission/PlayerShooting.h"
#include "mission/TargetActionData.h"
#include "mission/TargetScript.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/Engine.h"

namespace longshot {
namespace {

using Action = Enums::Action;
using testing::LevelSpec;
using testing::Near;
using testing::StepSpec;
using testing::TargetSpec;

class TargetRouteTest : public testing::MissionFixture {
  protected:
    // One target on `route`; returns its definition once the set-up has handed it a body.
    TargetScript& StartWith(std::vector<StepSpec> route) {
        LevelSpec level;
        level.targets.push_back(TargetSpec{std::move(route), 0});
        StartMission(level, testing::NamedMaterials(1), 0, 1, 0, true);
        // The definition gets its body during this step, so it must come before the lookups below.
        Step();
        gamePlay().StartGame();  // the briefing would hold game time
        GameObject* definition = engine().FindWithTag("TargetData");
        EXPECT_NE(definition, nullptr);
        TargetScript& target = DefinitionOf(*definition);
        EXPECT_TRUE(target.IsStarted);
        return target;
    }
    // Usable only while the target has a body; after an escape TargetObj becomes empty.
    static GameObject& Body(const TargetScript& target) { return *target.TargetObj.get(); }
    // Before the first step is taken there is no action data, which is read as still spawning.
    static Action Current(const TargetScript& target) {
        return target.actionData ? target.actionData->Type : Action::Spawn;
    }
    static bool Anim(const TargetScript& target, std::string_view name) {
        return target.CitizenScript->AnimatorC->GetBool(name);
    }
    double Now() { return engine().time().time(); }
};

TEST_F(TargetRouteTest, WalksWaitsWalksOnAndEscapesAtTheEndOfItsRoute) {
    const glm::vec3 a{0, 0, 0}, b{3, 0, 0}, d{3, 0, 4};
    // The wait is placed at the point where the first walk ends, so a body found at b during it
    // has neither stopped short nor drifted on.
    TargetScript& target =
        StartWith({{Action::Spawn, a}, {Action::Walk, b}, {Action::Wait, b, 3}, {Action::Walk, d}});
    ASSERT_TRUE(StepUntil([&] { return Body(target).activeSelf(); }));
    EXPECT_TRUE(Near(Body(target).transform().position(), a));

    ASSERT_TRUE(StepUntil([&] { return Current(target) == Action::Walk; }));
    EXPECT_TRUE(Anim(target, "Walk"));
    ASSERT_TRUE(StepUntil([&] { return Current(target) == Action::Wait; }));
    const double waitStarted = Now();
    EXPECT_TRUE(Near(Body(target).transform().position(), b));
    EXPECT_FALSE(Anim(target, "Walk"));

    // NextActionIndex is one past the step being carried out. With steps 0 to 3, a value of 4
    // means that the final walk has begun and the wait is over.
    ASSERT_TRUE(StepUntil([&] { return target.NextActionIndex == 4; }));
    // Both moments are seen only at frame ends, so the 3 s may be off by about a frame.
    EXPECT_NEAR(Now() - waitStarted, 3.0, 1.5 * kStep);
    EXPECT_TRUE(Near(Body(target).transform().position(), b)) << "stood still while waiting";
    EXPECT_FALSE(screen().IsMissionFailed());

    EXPECT_TRUE(gamePlay().lerpCamTarget) << "the intro camera aims at the target";
    // Set by hand so that the check after the escape proves it was cleared.
    GamePlay::isStartLerpCam = true;  // as if the fly-in were still running
    // The position is sampled before TargetEscaped is tested, so the last sample is as close to
    // the escape as the body allows. Reading it afterwards would risk an empty TargetObj.
    glm::vec3 lastSeen{};
    ASSERT_TRUE(StepUntil([&] {
        if (target.TargetObj) {
            lastSeen = Body(target).transform().position();
        }
        return target.TargetEscaped;
    }));
    EXPECT_TRUE(Near(lastSeen, d)) << "escapes on reaching the last point";
    EXPECT_TRUE(Logged("Enemy is escaped"));
    EXPECT_TRUE(screen().IsMissionFailed());
    EXPECT_FALSE(gamePlay().lerpCamTarget) << "no longer aims at an escaped target";
    EXPECT_FALSE(GamePlay::isStartLerpCam) << "the escape stops the fly-in";
    // The escape is reported first and the body goes with the next step.
    Step();
    EXPECT_FALSE(target.TargetObj) << "the escaped body is gone";
    EXPECT_TRUE(Bodies().empty());
}

TEST_F(TargetRouteTest, ASpeakStepHoldsUntilAShotSendsTheTargetRunning) {
    const glm::vec3 start{0, 0, 0}, last{0, 0, 6};
    TargetScript& target =
        StartWith({{Action::Spawn, start}, {Action::Speak, start}, {Action::Walk, last}});
    // A long stretch without progress: the speak step has no end of its own, so the target stays
    // in action and does not escape.
    Step(100);
    EXPECT_EQ(Current(target), Action::Speak);
    EXPECT_TRUE(target.InAction);
    EXPECT_TRUE(Near(Body(target).transform().position(), start));
    EXPECT_FALSE(target.TargetEscaped);

    target.Escape();
    Step(3);
    // The last step was authored as a walk; the shot makes it a run, with the escape animation and
    // the run speed.
    EXPECT_EQ(Current(target), Action::Run);
    EXPECT_TRUE(Anim(target, "Escape"));
    EXPECT_FLOAT_EQ(target.NaviMesh->speed, Citizen::kRunSpeed);
    ASSERT_TRUE(StepUntil([&] { return target.TargetEscaped; }));
    EXPECT_TRUE(screen().IsMissionFailed());
}

// A shot during a move or a wait: the remaining steps are skipped and the last one is a run.
class TargetShotTest : public TargetRouteTest, public ::testing::WithParamInterface<Action> {};

// The last point lies away from the walk before it, so the agent's destination tells the final
// step from the skipped one at x = 6.
TEST_P(TargetShotTest, SkipsTheRestOfTheRouteForARunToItsLastPoint) {
    const Action shotDuring = GetParam();
    const glm::vec3 last{-12, 0, 12};
    TargetScript& target = StartWith({{Action::Spawn, {0, 0, 0}},
                                      {Action::Walk, {1, 0, 0}},
                                      {Action::Wait, {1, 0, 0}, 3},
                                      {Action::Walk, {6, 0, 0}},
                                      {Action::Walk, last}});
    // Stops at the first step of the wanted kind, so for a walk the shot falls in the first of the
    // three walks.
    ASSERT_TRUE(StepUntil([&] { return Current(target) == shotDuring; }));
    const double shotAt = Now();
    target.Escape();
    Step();
    EXPECT_EQ(Current(target), Action::Run);
    // One past index 4, the last of five steps, so the steps between were skipped and not played
    // quickly.
    EXPECT_EQ(target.NextActionIndex, 5);
    EXPECT_TRUE(Anim(target, "Escape"));
    EXPECT_NEAR(target.NaviMesh->destination().x, last.x, 0.3);

    ASSERT_TRUE(StepUntil([&] { return target.TargetEscaped; }));
    if (shotDuring == Action::Wait) {
        // The wait's timer still runs and ends the run as well, short of the point.
        EXPECT_NEAR(Now() - shotAt, 3.0, 2 * kStep);
    } else {
        // From near the start, the last point is about 17 units away (12 along each axis), so an
        // early end would show as a short time.
        EXPECT_GT(Now() - shotAt, 2.0) << "ran the whole way";
    }
    EXPECT_TRUE(screen().IsMissionFailed());
}

INSTANTIATE_TEST_SUITE_P(DuringAWalkOrAWait, TargetShotTest,
                         ::testing::Values(Action::Walk, Action::Wait));

// canDie is the permission on the route's speak step, and lastSeenTag is the tag of the object the
// player's shot last saw. Only both together decide whether the kill fails the mission.
struct WrongTimeCase {
    const char* name;
    bool canDie;
    const char* lastSeenTag;
    bool fails;
};

class WrongTimeKillTest : public TargetRouteTest,
                          public ::testing::WithParamInterface<WrongTimeCase> {};

TEST_P(WrongTimeKillTest, FailsOnlyWhenForbiddenAndTheShotLastSawACivilian) {
    const WrongTimeCase& c = GetParam();
    TargetScript& target =
        StartWith({{Action::Spawn, {0, 0, 0}}, {Action::Speak, {0, 0, 0}, 0, c.canDie}});
    ASSERT_TRUE(StepUntil([&] { return Current(target) == Action::Speak; }));
    // Starts the play screen so that IsGameStarted is true before the kill and its later value
    // depends on the result.
    screen().StartGame();
    GameObject& seen = MakePoint("Seen", c.lastSeenTag, {});
    // Has to be set before the death, which is judged by the tag of this object and not by who
    // died.
    shooting().obj = seen.ref();
    target.CitizenScript->Death(false, false);
    Step(40);
    EXPECT_EQ(Logged("citizen hit ooppsss"), c.fails);
    EXPECT_EQ(screen().IsMissionFailed(), c.fails);
    EXPECT_EQ(screen().IsGameStarted, !c.fails);
}

// The tag is matched by the text it contains: "Body/Citizen" counts as a civilian, while
// "Flesh/Civilian" lacks "Citizen" and does not. The names use only letters and underscores
// because gtest builds test names from them.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrongTimeKillTest,
    ::testing::Values(WrongTimeCase{"forbidden_civilian", false, "Citizen", true},
                      WrongTimeCase{"forbidden_tag_holding_the_text", false, "Body/Citizen", true},
                      WrongTimeCase{"forbidden_passer_by", false, "Flesh/Civilian", false},
                      WrongTimeCase{"forbidden_target_itself", false, "Target", false},
                      WrongTimeCase{"allowed_civilian", true, "Citizen", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TargetRouteTest, TwoTargetsEachEscapeOnTheirOwnAndTakeOnlyTheirOwnBody) {
    LevelSpec level;
    // The first walk is 2 units long and the second 8, so the first target escapes while the other
    // is still on its way.
    level.targets.push_back({{{Action::Spawn, {0, 0, 0}}, {Action::Walk, {2, 0, 0}}}, 0});
    level.targets.push_back({{{Action::Spawn, {0, 0, 3}}, {Action::Walk, {8, 0, 3}}}, 1});
    StartMission(level, testing::NamedMaterials(2));
    Step();
    auto definitions = engine().FindGameObjectsWithTag("TargetData");
    ASSERT_EQ(definitions.size(), 2u);
    TargetScript& near = DefinitionOf(*definitions[0]);
    TargetScript& far = DefinitionOf(*definitions[1]);

    ASSERT_TRUE(StepUntil([&] { return near.TargetEscaped; }));
    Step();
    // One line so far shows that the first escape did not set off the second; the total of 2
    // further down shows that neither is reported twice.
    EXPECT_EQ(LogCount("Enemy is escaped"), 1u);
    EXPECT_FALSE(near.TargetObj);
    // An ASSERT, since the rest of the test waits for this target to finish its own route.
    ASSERT_TRUE(far.TargetObj) << "the other body stays";
    EXPECT_FALSE(far.TargetEscaped);

    ASSERT_TRUE(StepUntil([&] { return far.TargetEscaped; }));
    EXPECT_EQ(LogCount("Enemy is escaped"), 2u);
    Step();
    EXPECT_TRUE(Bodies().empty());
}

// With no steps the route is at its end from the start, so the escape and the failed mission must
// come without a spawn, a walk or a shot.
TEST_F(TargetRouteTest, AnEmptyRouteEscapesOnItsFirstFrame) {
    LevelSpec level;
    level.targets.push_back({{}, 0});
    StartMission(level, testing::NamedMaterials(1));
    Step(2);
    EXPECT_TRUE(Logged("Enemy is escaped"));
    EXPECT_TRUE(screen().IsMissionFailed());
}

}  // namespace
}  // namespace longshot
