/*
 * Bakes small levels and checks what the navigation world answers about them: paths, nearest
 * points, reachability, and how many bakes it took. A surface bakes as it is added, or when the
 * awake batch around it ends, so the tests put the sources in first and ask afterwards. Two tests
 * give the surface input it cannot use and expect a log line and no mesh.
 */
#include <gtest/gtest.h>

#include "platform/navigation/NavigationFixture.h"

namespace longshot {
namespace {

using testing::NavigationFixture;
using testing::PathLength;

class NavigationQueryTest : public NavigationFixture {};

TEST_F(NavigationQueryTest, APathGoesAroundTheBox) {
    MakeLevel();
    ASSERT_TRUE(world().hasMesh());
    const glm::vec3 from{-8, 0, 0};
    const glm::vec3 to{8, 0, 0};
    const std::vector<glm::vec3> corners = world().FindPath(from, to);
    ASSERT_GT(corners.size(), 2u);
    EXPECT_NEAR(corners.front().x, from.x, 0.1f);
    EXPECT_NEAR(corners.back().x, to.x, 0.1f);
    // The straight line is 16 m. Round the box's bare corners at (-3, 3) and (3, 3) it is about
    // 5.8 + 6 + 5.8 = 17.7 m, so a bound of 16.5 rules out a path through the box and leaves some
    // slack.
    EXPECT_GT(PathLength(corners), glm::distance(from, to) + 0.5f);
    for (const glm::vec3& corner : corners) {
        EXPECT_FALSE(InsideBox(corner)) << corner.x << ", " << corner.z;
    }
}

TEST_F(NavigationQueryTest, SourcesArePlacedThroughTheirTransforms) {
    // Ground 20 m across scaled to 40; a wall 24 m long along x, turned to run along z.
    GameObject& level = engine.CreateObject("Level");
    level.transform().SetLocalScale({2, 1, 2});
    AddSource(level, "Ground", {0, -0.5f, 0}, {20, 1, 20}, true);
    GameObject& wall = engine.CreateObject("Wall");
    wall.SetParent(&level, false);
    wall.transform().SetLocalEulerAngles({0, 90, 0});
    auto& source = wall.AddComponent<NavMeshSource>();
    source.size = {12, 4, 1};  // 24 m once the level's scale applies
    source.center = {0, 2, 0};
    level.AddComponent<NavMeshSurface>();

    // Without the level's scale the ground would end at 10, some 11 m short of this point.
    EXPECT_TRUE(world().NearestPoint({18, 0, 18}).has_value());
    const std::vector<glm::vec3> corners = world().FindPath({-5, 0, 0}, {5, 0, 0});
    ASSERT_FALSE(corners.empty());
    // The wall covers z from -12 to 12, so a path must cross x = 0 beyond one end: two legs of at
    // least 13 m each, 26 in all, less half a metre of slack.
    EXPECT_GT(PathLength(corners), 2 * std::hypot(5.0f, 12.0f) - 0.5f);
}

TEST_F(NavigationQueryTest, NearestPointAndReachability) {
    // The square, its box, and an island 6 m off its east side.
    GameObject& level = engine.CreateObject("Level");
    AddSource(level, "Ground", {0, -0.5f, 0}, {40, 1, 40}, true);
    AddSource(level, "Box", {0, 2, 0}, {6, 4, 6}, false);
    AddSource(level, "Island", {28, -0.5f, 0}, {4, 1, 4}, true);
    level.AddComponent<NavMeshSurface>();
    struct Case {
        const char* name;
        glm::vec3 to;
        bool reachable;
    };
    // The ground ends at x = 20 and the island begins at 26, so x = 23 lies over the gap, 3 m from
    // either.
    const Case cases[] = {
        {"across the square", {8, 0, 8}, true},       {"inside the box", {0, 0, 0}, false},
        {"on the roof of the box", {0, 4, 0}, false}, {"on the island", {28, 0, 0}, false},
        {"off the ground", {23, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(world().Reachable({-8, 0, -8}, c.to), c.reachable);
    }
    const std::optional<glm::vec3> nearest = world().NearestPoint({5, 1, 5});
    ASSERT_TRUE(nearest.has_value());
    EXPECT_NEAR(nearest->y, 0, 0.05f);
    EXPECT_FALSE(world().NearestPoint({100, 0, 100}).has_value());
    EXPECT_TRUE(world().FindPath({100, 0, 100}, {0, 0, 8}).empty());
    // The island has mesh of its own, so the empty path below comes from the gap: an unreachable
    // goal gives no path at all, not one that stops part way.
    EXPECT_TRUE(world().NearestPoint({28, 0, 0}).has_value());
    EXPECT_TRUE(world().FindPath({-8, 0, 0}, {28, 0, 0}).empty());
}

TEST_F(NavigationQueryTest, ASurfaceWithoutWalkableSourcesLogsAndDropsTheMesh) {
    MakeLevel();
    ASSERT_TRUE(world().hasMesh());
    NavMeshAgent& agent = MakeAgent({-8, 0, 0});
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    Step();

    GameObject& bare = engine.CreateObject("BareLevel");
    AddSource(bare, "Prop", {0, 1, 0}, {2, 2, 2}, false);
    auto& surface = bare.AddComponent<NavMeshSurface>();
    EXPECT_FALSE(surface.built());
    EXPECT_TRUE(engine.log().Contains("\"BareLevel\""));
    // The failed bake takes away the mesh in use, though the first level still stands.
    EXPECT_FALSE(world().hasMesh());
    const glm::vec3 before = agent.transform().position();
    Step(10);
    EXPECT_EQ(agent.transform().position(), before);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.SetDestination({8, 0, 0}));
}

TEST_F(NavigationQueryTest, BadSurfaceSettingsLogAndBuildNothing) {
    struct Case {
        const char* name;
        float cellSize;
        float agentHeight;
    };
    // NaN fails every ordered comparison, so a bare check for cellSize <= 0 would let it through.
    // Cells of 0.001 over 40 m would come to 40,000 a side.
    const Case cases[] = {
        {"zero cells", 0, 1.8f},
        {"cells not a number", std::nanf(""), 1.8f},
        {"cells too small for the level", 0.001f, 1.8f},
        {"agent of no height", 0.3f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one level name, so a line left by the case before would satisfy the log
        // check below.
        engine.log().Clear();
        GameObject& level = engine.CreateObject("OddLevel");
        AddSource(level, "Ground", {0, -0.5f, 0}, {40, 1, 40}, true);
        NavMeshSurface* surface = nullptr;
        {
            // Fields are filled before Awake, as a template does.
            Engine::AwakeBatch batch(engine);
            surface = &level.AddComponent<NavMeshSurface>();
            surface->cellSize = c.cellSize;
            surface->agentHeight = c.agentHeight;
        }
        EXPECT_FALSE(surface->built());
        EXPECT_TRUE(engine.log().Contains("NavMeshSurface \"OddLevel\""));
    }
}

TEST_F(NavigationQueryTest, TheSameLevelBakedAgainComesFromTheCache) {
    GameObject& first = MakeLevel();
    EXPECT_EQ(world().bakeCount(), 1u);
    engine.Destroy(first);
    Step();
    MakeLevel();
    // The count covers real bakes, not surfaces built: the second level matches the first, so it
    // gets a mesh while the count stays at 1.
    EXPECT_EQ(world().bakeCount(), 1u);
    EXPECT_TRUE(world().hasMesh());
    MakeLevel("Other", 4);
    EXPECT_EQ(world().bakeCount(), 2u);
}

}  // namespace
}  // namespace longshot
