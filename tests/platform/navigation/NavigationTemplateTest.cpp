/*
 * Builds a level from JSON text and walks an agent across it, so that component names, field
 * values, the bake and the walk are checked together. The component types have to be registered
 * before the text is instantiated, which SetUp does ahead of the test body.
 */
#include <gtest/gtest.h>

#include "platform/PlatformComponents.h"
#include "platform/json/JsonNode.h"
#include "platform/navigation/NavigationFixture.h"

namespace longshot {
namespace {

class NavigationTemplateTest : public testing::NavigationFixture {
  protected:
    void SetUp() override { RegisterPlatformComponents(engine.components()); }

    // Uses EXPECT because ASSERT returns without a value and so cannot stand in a function that
    // returns a result.
    InstantiateResult FromText(std::string_view text) {
        auto parsed = JsonNode::Parse(text);
        EXPECT_TRUE(parsed) << parsed.error().message;
        return engine.templates().InstantiateJson(parsed.root(), "Level");
    }
};

// A level as content writes it: the surface on the root bakes once its children exist.
TEST_F(NavigationTemplateTest, ALevelFromATemplateBakesAndItsFiguresWalk) {
    // The kiosk leaves walkable out, so the reachability check below also holds the field's
    // default to blocking.
    const InstantiateResult made = FromText(R"({"objects": [
        {"name": "Square", "components": [{"type": "NavMeshSurface",
                                           "fields": {"agentRadius": 0.3}}],
         "children": [
            {"name": "Ground", "position": [0, -0.5, 0],
             "components": [{"type": "NavMeshSource",
                             "fields": {"walkable": true, "size": [30, 1, 30]}}]},
            {"name": "Kiosk", "position": [0, 1, 0],
             "components": [{"type": "NavMeshSource", "fields": {"size": [4, 2, 4]}}]},
            {"name": "Citizen", "position": [-6, 0, 0],
             "components": [{"type": "NavMeshAgent",
                             "fields": {"speed": 1.5, "stoppingDistance": 0.5}}]}
         ]}
    ]})");
    ASSERT_TRUE(made) << made.error;
    auto* surface = made.first()->GetComponent<NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(surface->built());
    EXPECT_FALSE(world().Reachable({-6, 0, 0}, {0, 0, 0}));  // inside the kiosk
    GameObject* citizen = engine.FindIncludingInactive("Citizen");
    ASSERT_NE(citizen, nullptr);
    NavMeshAgent& agent = *citizen->GetComponent<NavMeshAgent>();
    EXPECT_EQ(agent.speed, 1.5f);
    ASSERT_TRUE(agent.SetDestination({6, 0, 0}));
    ASSERT_TRUE(WalkUntilArrived(agent));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_LE(agent.remainingDistance(), 0.5f);
    // The goal is x = 6 and the agent may stop 0.5 short of it. Coming round the kiosk it can
    // arrive at a slant: at 45 degrees it would stop near 6 - 0.35 = 5.65, which the tolerance
    // allows.
    EXPECT_NEAR(citizen->transform().position().x, 5.5f, 0.3f);
}

}  // namespace
}  // namespace longshot
