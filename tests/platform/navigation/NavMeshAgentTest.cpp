/*
 * Walks agents over a small level, frame by frame, and checks what they report against where they
 * really are. Most tests follow one path: SetDestination accepts a goal and leaves the path
 * pending, the next step supplies the path, and further steps move the transform until the agent
 * has arrived and the path is dropped. In between, the tests disturb the walk by changing speed,
 * stopping time, disabling, teleporting, swapping the mesh or destroying objects. The last part
 * reaches the same agent through its field table.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/navigation/NavigationFixture.h"
#include "platform/reflect/FieldTable.h"

namespace longshot {
namespace {

using testing::NavigationFixture;
using testing::PathLength;

class NavMeshAgentTest : public NavigationFixture {
  protected:
    // Every test in this class starts with a level in place, so an agent can be given a
    // destination at once.
    void SetUp() override { MakeLevel(); }

    static float Speed(const NavMeshAgent& agent) { return glm::length(agent.velocity()); }
};

TEST_F(NavMeshAgentTest, WalksAroundTheBoxAndArrives) {
    NavMeshAgent& agent = MakeAgent({-8, 0, 0});
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    bool arrived = false;
    // The frame limit makes an agent that never arrives fail the test instead of looping for ever.
    for (int i = 0; i < 60 * 20 && !arrived; ++i) {
        Step();
        // Checked on every frame, since a correct end position would not reveal a corner cut
        // through the box.
        EXPECT_FALSE(InsideBox(agent.transform().position(), 0.05f))
            << "frame " << i << " at " << agent.transform().position().x << ", "
            << agent.transform().position().z;
        arrived = Arrived(agent);
        // From the second frame on, an agent that has not arrived must still have a path and some
        // distance left; losing either early would leave it stranded.
        if (!arrived && i > 0) {
            ASSERT_TRUE(agent.hasPath()) << "frame " << i;
            EXPECT_GT(agent.remainingDistance(), 0);
        }
    }
    ASSERT_TRUE(arrived);
    EXPECT_EQ(agent.remainingDistance(), 0);
    EXPECT_FALSE(agent.hasPath());
    // Compared exactly: arriving has to clear the velocity, not just let it fade.
    EXPECT_EQ(agent.velocity(), glm::vec3(0));
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(8, 0, 0)), 0.1f);
    EXPECT_NEAR(agent.transform().position().y, 0, 0.02f);  // on the ground, not above it
    // Standing there, it stays arrived.
    Step(30);
    EXPECT_TRUE(Arrived(agent));
}

TEST_F(NavMeshAgentTest, PathIsPendingUntilTheNextStepThenRemainingShrinks) {
    NavMeshAgent& agent = MakeAgent({-8, 0, 0});
    // The world's own query over the same two points gives a length to compare with, taken before
    // the agent has moved.
    const float pathLength = PathLength(world().FindPath({-8, 0, 0}, {8, 0, 0}));
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    EXPECT_TRUE(agent.pathPending());
    // A pending path must not pass for arrival, or code that waits for the agent would carry on
    // before it took a step.
    EXPECT_FALSE(Arrived(agent));
    Step();
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_NEAR(agent.remainingDistance(), pathLength, 0.2f);
    float last = agent.remainingDistance();
    for (int i = 0; i < 120; ++i) {
        Step();
        // The small allowance absorbs rounding; apart from that, the distance may not grow from
        // one frame to the next.
        EXPECT_LT(agent.remainingDistance(), last + 1e-4f) << "frame " << i;
        last = agent.remainingDistance();
    }
    EXPECT_LT(last, pathLength - 3);
    EXPECT_FALSE(Arrived(agent));
}

TEST_F(NavMeshAgentTest, ADestinationOffTheMeshGoesToItsNearestPoint) {
    NavMeshAgent& agent = MakeAgent({10, 0, 0});
    ASSERT_TRUE(agent.SetDestination({30, 0, 0}));
    // The destination reads back as the point chosen on the mesh, not the 30 that was asked for.
    // The range leaves room for a mesh that ends a little inside the ground's edge.
    EXPECT_GT(agent.destination().x, 18.5f);
    EXPECT_LT(agent.destination().x, 20.01f);
    ASSERT_TRUE(WalkUntilArrived(agent));
    EXPECT_NEAR(agent.transform().position().x, agent.destination().x, 0.1f);
}

TEST_F(NavMeshAgentTest, ASpeedChangeMidWalkTakesEffect) {
    NavMeshAgent& agent = MakeAgent({-15, 0, -10});
    agent.speed = 1.5f;
    ASSERT_TRUE(agent.SetDestination({15, 0, -10}));
    Step(120);
    EXPECT_NEAR(Speed(agent), 1.5f, 0.05f);
    // Only the field is written, with no new destination, so the agent has to pick the value up
    // during the walk.
    agent.speed = 3.6f;
    Step(60);
    EXPECT_NEAR(Speed(agent), 3.6f, 0.05f);
}

TEST_F(NavMeshAgentTest, NothingMovesWhileTimeStands) {
    NavMeshAgent& agent = MakeAgent({-8, 0, 0});
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    Step(30);
    engine.time().SetTimeScale(0);
    // One frame passes before the position is noted, so only movement after the change has taken
    // hold counts.
    Step();
    const glm::vec3 held = agent.transform().position();
    Step(60);
    EXPECT_EQ(agent.transform().position(), held);
    EXPECT_EQ(agent.velocity(), glm::vec3(0));
    engine.time().SetTimeScale(1);
    // No new destination is given: the stopped walk must have been kept, not cancelled.
    EXPECT_TRUE(WalkUntilArrived(agent));
}

TEST_F(NavMeshAgentTest, StandsStillWhileDisabledOrInactiveAndCarriesOnAfter) {
    struct Case {
        const char* name;
        // Both ways of switching an agent off share this signature, so they go through the same
        // checks.
        std::function<void(NavMeshAgent&, bool)> set;
    };
    const Case cases[] = {
        {"disabled", [](NavMeshAgent& a, bool on) { a.SetEnabled(on); }},
        {"object inactive", [](NavMeshAgent& a, bool on) { a.gameObject().SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshAgent& agent = MakeAgent({-8, 0, 0});
        ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
        Step(30);
        c.set(agent, false);
        Step();
        const glm::vec3 held = agent.transform().position();
        Step(60);
        EXPECT_EQ(agent.transform().position(), held);
        // A stopped agent reports no speed, although its walk is still waiting to go on.
        EXPECT_EQ(agent.velocity(), glm::vec3(0));
        c.set(agent, true);
        EXPECT_TRUE(WalkUntilArrived(agent));
        EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(8, 0, 0)), 0.1f);
        // The engine is shared by both cases, so this agent is removed, and a frame is run, before
        // the next one starts from the same spot.
        engine.Destroy(agent.gameObject());
        Step();
    }
}

TEST_F(NavMeshAgentTest, AMoveByHandIsATeleportAndTheWalkGoesOnFromThere) {
    NavMeshAgent& agent = MakeAgent({-8, 0, 0});
    ASSERT_TRUE(agent.SetDestination({8, 0, 8}));
    Step(30);
    agent.transform().SetPosition({8, 0, -8});
    Step();
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(8, 0, -8)), 0.1f);
    EXPECT_TRUE(agent.hasPath());
    // From z = -8 straight to z = 8 is 16, so the distance must be measured from the new position
    // and not along the old path.
    EXPECT_NEAR(agent.remainingDistance(), 16, 0.5f);
    EXPECT_TRUE(WalkUntilArrived(agent));
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(8, 0, 8)), 0.1f);
}

TEST_F(NavMeshAgentTest, StopsAtItsStoppingDistance) {
    NavMeshAgent& agent = MakeAgent({-15, 0, -10});
    agent.stoppingDistance = 2;
    ASSERT_TRUE(agent.SetDestination({5, 0, -10}));
    ASSERT_TRUE(WalkUntilArrived(agent));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_LE(agent.remainingDistance(), 2.0f);
    EXPECT_GT(agent.remainingDistance(), 1.0f);
    // The goal is at x = 5 and the agent halts about 2 before it, at 3. That counts as arrived,
    // with the path dropped although some distance remains.
    EXPECT_NEAR(agent.transform().position().x, 3, 0.5f);
}

TEST_F(NavMeshAgentTest, TurnsToFaceItsMotion) {
    NavMeshAgent& agent = MakeAgent({-15, 0, -10});
    ASSERT_TRUE(agent.SetDestination({15, 0, -10}));
    Step(60);
    const glm::vec3 forward = agent.transform().forward();
    // The walk runs along +x, so forward should be close to (1, 0, 0), and its y stays at 0
    // because the agent must not tilt.
    EXPECT_NEAR(forward.x, 1, 0.05f);
    EXPECT_NEAR(forward.y, 0, 1e-4f);
}

TEST_F(NavMeshAgentTest, AgentsPassEachOtherWithoutOverlapping) {
    NavMeshAgent& east = MakeAgent({-12, 0, -10}, "East");
    NavMeshAgent& west = MakeAgent({12, 0, -10}, "West");
    ASSERT_TRUE(east.SetDestination({12, 0, -10}));
    ASSERT_TRUE(west.SetDestination({-12, 0, -10}));
    // Starts well above the 24 that separates the two at first, so the first frame replaces it.
    float closest = 100;
    for (int i = 0; i < 60 * 15; ++i) {
        Step();
        closest = std::min(closest,
                           glm::distance(east.transform().position(), west.transform().position()));
    }
    // Both walk the same line in opposite directions, so without steering aside the distance
    // between their centres would drop to about nothing.
    EXPECT_GT(closest, 0.5f);
    EXPECT_TRUE(Arrived(east));
    EXPECT_TRUE(Arrived(west));
}

TEST_F(NavMeshAgentTest, ANewMeshTakesTheLiveAgentsWhereTheyStand) {
    NavMeshAgent& agent = MakeAgent({-8, 0, -8});
    Step();
    // The mesh is replaced while the agent is live, so the agent has to be carried over to the new
    // one without being created again.
    MakeLevel("Bigger", 4);
    ASSERT_TRUE(world().hasMesh());
    ASSERT_TRUE(agent.SetDestination({8, 0, 8}));
    Step();
    // The change of mesh must not shift the agent; one frame's walking fits within the allowance.
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(-8, 0, -8)), 0.1f);
    EXPECT_TRUE(WalkUntilArrived(agent));
}

TEST_F(NavMeshAgentTest, AnAgentOffTheMeshGivesUpItsWalkAndSaysSoOnce) {
    NavMeshAgent& agent = MakeAgent({-8, 0, 0}, "Stray");
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    agent.transform().SetPosition({0, 30, 60});
    Step(10);
    // Compared exactly: an agent off the mesh is left where it was put, not pulled back to the
    // nearest ground.
    EXPECT_EQ(agent.transform().position(), glm::vec3(0, 30, 60));
    EXPECT_FALSE(agent.pathPending());
    EXPECT_FALSE(agent.hasPath());
    std::size_t lines = 0;
    for (const LogLine& line : engine.log().lines()) {
        lines += line.text.find("\"Stray\" stands off the navmesh") != std::string::npos ? 1 : 0;
    }
    // Ten frames were run off the mesh, so a message on every frame would show up here as more
    // than one line.
    EXPECT_EQ(lines, 1u);
    // Put back on the ground, it walks again when asked.
    agent.transform().SetPosition({-8, 0, 0});
    // The earlier walk was given up, not paused, so moving back is not enough and a destination
    // has to be set again.
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    EXPECT_TRUE(WalkUntilArrived(agent));
}

TEST(NavMeshAgentNoMesh, RefusesADestinationAndLogsOnce) {
    // A bare engine instead of the fixture, whose setup would supply a mesh.
    Engine engine;
    GameObject& object = engine.CreateObject("Lost");
    auto& agent = object.AddComponent<NavMeshAgent>();
    EXPECT_FALSE(agent.SetDestination({1, 0, 1}));
    EXPECT_FALSE(agent.SetDestination({2, 0, 2}));
    EXPECT_FALSE(agent.pathPending());
    engine.Frame();
    std::size_t lines = 0;
    for (const LogLine& line : engine.log().lines()) {
        lines += line.text.find("\"Lost\"") != std::string::npos ? 1 : 0;
    }
    // Two refused calls and a frame together may leave only one line about this object.
    EXPECT_EQ(lines, 1u);
    EXPECT_EQ(object.transform().position(), glm::vec3(0));
}

TEST_F(NavMeshAgentTest, DestroyingAgentsAndSurfacesInAnyOrderIsSafe) {
    enum class Order { AgentFirst, SurfaceFirst, SameFrame, AtShutdown };
    for (Order order :
         {Order::AgentFirst, Order::SurfaceFirst, Order::SameFrame, Order::AtShutdown}) {
        SCOPED_TRACE(static_cast<int>(order));
        // Each order gets an engine of its own, so that shutting it down can be part of the case.
        auto local = std::make_unique<Engine>();
        GameObject& level = local->CreateObject("Level");
        AddSource(level, "Ground", {0, -0.5f, 0}, {40, 1, 40}, true);
        level.AddComponent<NavMeshSurface>();
        GameObject& walker = local->CreateObject("Walker");
        walker.transform().SetPosition({-5, 0, 0});
        auto& agent = walker.AddComponent<NavMeshAgent>();
        // The surface was added after its ground, and the destination must be accepted with no
        // frame in between, so the mesh has to be ready by then.
        ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
        // This frame gives the agent its path, so what follows destroys objects in the middle of a
        // walk.
        local->Frame();
        NavigationWorld& navigation = local->world<NavigationWorld>();
        switch (order) {
            case Order::AgentFirst:
                local->Destroy(walker);
                local->Frame();
                local->Destroy(level);
                break;
            case Order::SurfaceFirst:
                local->Destroy(level);
                local->Frame();
                // The mesh outlives its surface until another replaces it: the walk goes on.
                EXPECT_TRUE(navigation.hasMesh());
                // The agent may still be used here because its walker is destroyed only
                // afterwards.
                EXPECT_TRUE(agent.hasPath());
                local->Destroy(walker);
                break;
            case Order::SameFrame:
                // No frame runs between these two calls, so both objects go in the same one.
                local->Destroy(level);
                local->Destroy(walker);
                break;
            case Order::AtShutdown:
                break;
        }
        local->Frame();
        if (order != Order::AtShutdown) {
            // What is left still answers, and a newcomer walks on the mesh that stayed.
            GameObject& late = local->CreateObject("Late");
            auto& newcomer = late.AddComponent<NavMeshAgent>();
            EXPECT_TRUE(newcomer.SetDestination({3, 0, 3}));
            local->Frame();
            EXPECT_TRUE(newcomer.hasPath());
        }
        // Ends the engine while the trace for this order is active. In the AtShutdown case the
        // walker and level are still alive, so their teardown happens here.
        local.reset();
    }
}

}  // namespace
}  // namespace longshot

namespace longshot {
namespace {

class NavMeshAgentFieldsTest : public testing::NavigationFixture {};

TEST_F(NavMeshAgentFieldsTest, TheTableSetsADestinationAndReadsTheRest) {
    MakeLevel();
    NavMeshAgent& agent = MakeAgent({-8, 0, 0});
    const FieldTable& table = NavMeshAgent::Fields();
    const Field* destination = table.Find("destination");
    ASSERT_NE(destination, nullptr);
    // Setting the field has to act like SetDestination, not just store a vector: the path is
    // pending straight afterwards.
    ASSERT_TRUE(destination->set(&agent, FieldValue{glm::vec3(8, 0, 0)}));
    EXPECT_TRUE(agent.pathPending());
    for (const char* readOnly : {"pathPending", "hasPath", "remainingDistance", "velocity"}) {
        SCOPED_TRACE(readOnly);
        const Field* field = table.Find(readOnly);
        ASSERT_NE(field, nullptr);
        // A read-only field has no setter at all, so code that writes through the table must test
        // for null before calling it.
        EXPECT_EQ(field->set, nullptr);
    }
    ASSERT_TRUE(SetFieldFromText(*table.Find("speed"), &agent, "1.5").ok());
    EXPECT_EQ(agent.speed, 1.5f);
    Step();
    // The value is read after a step, because the path is only pending until then.
    EXPECT_EQ(std::get<bool>(table.Find("hasPath")->get(&agent)), true);
}

}  // namespace
}  // namespace longshot
