#include <gtest/gtest.h>

#include "platform/PlatformComponents.h"
#include "platform/json/JsonNode.h"
#include "platform/json/JsonParseResult.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"

namespace longshot {
namespace {

// Content names the physics components and their fields, shared ones included, like any other.
TEST(ColliderTemplateTest, TemplatesCreateCollidersWithTheirFields) {
    Engine engine;
    RegisterPlatformComponents(engine.components());
    auto parsed = JsonNode::Parse(R"({"objects": [
      {"id": 1, "name": "Walker", "layer": 8, "position": [0, 0, 10],
       "components": [
         {"type": "CapsuleCollider",
          "fields": {"radius": 0.25, "height": 1.5, "center": [0, 1, 0], "isTrigger": true}},
         {"type": "Rigidbody", "fields": {"mass": 70, "freezeRotationY": true}},
         {"type": "BoxCollider", "fields": {"size": "wide"}},
         {"type": "SphereCollider"}, {"type": "MeshCollider"}]}
    ]})");
    ASSERT_TRUE(parsed);
    const InstantiateResult result = engine.templates().InstantiateJson(parsed.root(), "Walker");
    ASSERT_TRUE(result) << result.error;
    GameObject& walker = *result.first();

    const auto* capsule = walker.GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->radius, 0.25f);
    EXPECT_TRUE(capsule->isTrigger);
    EXPECT_EQ(capsule->center, glm::vec3(0, 1, 0));
    EXPECT_EQ(walker.GetComponent<Rigidbody>()->mass, 70);
    EXPECT_TRUE(walker.GetComponent<Rigidbody>()->freezeRotationY);
    EXPECT_TRUE(engine.log().Contains("size"));  // the box keeps its default size

    // Awoken from the template, the capsule is in the world, 0.25 to 1.75 units up; rays strike
    // triggers too.
    RaycastHit hit;
    PhysicsWorld& physics = engine.world<PhysicsWorld>();
    ASSERT_TRUE(
        physics.Raycast({{0, 1.2f, 0}, {0, 0, 1}}, hit, 100, Layers::GetMask({"PossibleTarget"})));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_NEAR(hit.distance, 9.75f, 1e-3f);
}

}  // namespace
}  // namespace longshot
