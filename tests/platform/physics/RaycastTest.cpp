/*
 * Fires rays through small scenes of box, sphere and capsule colliders and checks what is struck,
 * at what distance, and what is ignored. GoogleTest builds a new fixture for each test, so
 * objects, layers and log lines do not carry over from one to the next. A test places colliders,
 * counts the hits on a ray, changes a collider, its object or a parent, and counts again; mostly
 * no frame runs in between, so a change has to show in the very next ray test. The final test
 * covers the layer names and bit masks that filter the rays.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"

namespace longshot {
namespace {

// Tolerance for float rounding. It is far smaller than the half unit between a box's centre and
// its front face, so mistaking one for the other still fails.
constexpr float kNear = 1e-3f;
const Ray kAlongZ{{0, 0, 0}, {0, 0, 1}};

class RaycastTest : public ::testing::Test {
  protected:
    // The collider comes back by reference so a test can change it afterwards. The size is left at
    // its default, which puts the front face half a unit before the centre: a box at z = 5 is
    // struck at 4.5.
    BoxCollider& Box(const std::string& name, glm::vec3 position, int layer = 0) {
        GameObject& object = engine.CreateObject(name);
        object.transform().SetPosition(position);
        object.SetLayer(layer);
        return object.AddComponent<BoxCollider>();
    }

    // The size is cast to int so that it compares with plain int literals without mixing signed
    // and unsigned.
    int HitCount(const Ray& ray, float maxDistance = 100, std::uint32_t mask = Layers::kAll) {
        return static_cast<int>(physics.RaycastAll(ray, maxDistance, mask).size());
    }

    // The engine must be declared before the reference: members are initialised in declaration
    // order, and the world is fetched from this engine.
    Engine engine;
    PhysicsWorld& physics = engine.world<PhysicsWorld>();
};

// Three boxes lie on the ray and a fourth stands beside it. Each hit is expected at the front
// face, z - 0.5, with a unit normal pointing back towards the ray's start.
TEST_F(RaycastTest, AllHitsFindEveryColliderAndRaycastTheNearest) {
    // Made far to near, so the nearest is not simply the first one made.
    BoxCollider& far = Box("Far", {0, 0, 15});
    BoxCollider& middle = Box("Middle", {0, 0, 10});
    BoxCollider& nearest = Box("Near", {0, 0, 5});
    Box("Aside", {5, 0, 10});

    auto hits = physics.RaycastAll(kAlongZ, 100);
    // This has to be an ASSERT: the loop below indexes three hits and would read past the end if
    // there were fewer.
    ASSERT_EQ(hits.size(), 3u);
    // The order is the world's own: compare by distance.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    const BoxCollider* expected[] = {&nearest, &middle, &far};
    const float distances[] = {4.5f, 9.5f, 14.5f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hits[i].collider, expected[i]);
        EXPECT_EQ(hits[i].gameObject(), &expected[i]->gameObject());
        EXPECT_NEAR(hits[i].distance, distances[i], kNear);
        // The ray starts at the origin and runs along z, so the point's z equals the distance.
        EXPECT_NEAR(hits[i].point.z, distances[i], kNear);
        EXPECT_NEAR(hits[i].normal.z, -1, kNear);
    }

    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(kAlongZ, hit, 100));
    EXPECT_EQ(hit.collider, &nearest);
    EXPECT_NEAR(hit.distance, 4.5f, kNear);
    EXPECT_NEAR(glm::length(hit.normal), 1, kNear);
}

// The front faces are at 4.5 and 9.5, and the limit is in world units however long the direction
// is. With direction (0, 0, 3) and limit 5 only A counts; if the length scaled the reach it would
// be 15 and B would be hit too. An infinite limit is accepted, and a limit of 0 finds nothing
// here.
TEST_F(RaycastTest, MaxDistanceLimitsTheRayAndDirectionIsNormalised) {
    Box("A", {0, 0, 5});
    Box("B", {0, 0, 10});
    struct Case {
        glm::vec3 direction;
        float maxDistance;
        int hits;
    };
    const Case cases[] = {
        {{0, 0, 1}, 4, 0},
        {{0, 0, 1}, 5, 1},
        {{0, 0, 3}, 5, 1},
        {{0, 0, 3}, 10, 2},
        {{0, 0, -1}, 100, 0},
        {{0, 0, 1}, 0, 0},
        {{0, 0, 1}, std::numeric_limits<float>::infinity(), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction.z << " up to " << c.maxDistance);
        EXPECT_EQ(HitCount({{0, 0, 0}, c.direction}, c.maxDistance), c.hits);
    }
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({{0, 0, 0}, {0, 0, 7}}, hit, 100));
    // The distance is in world units too: measured in steps of the length-7 direction it would be
    // about 0.64.
    EXPECT_NEAR(hit.distance, 4.5f, kNear);
}

TEST_F(RaycastTest, MaskPicksLayersAndALayerChangeCountsFromTheNextTest) {
    const int shootable = Layers::NameToLayer("Shootable");
    const int possible = Layers::NameToLayer("PossibleTarget");
    BoxCollider& box = Box("Figure", {0, 0, 5}, shootable);
    const std::uint32_t shootableMask = Layers::GetMask({"Shootable"});
    const std::uint32_t possibleMask = Layers::GetMask({"PossibleTarget"});

    EXPECT_EQ(HitCount(kAlongZ, 100, possibleMask), 0);
    EXPECT_EQ(HitCount(kAlongZ, 100, shootableMask), 1);
    RaycastHit hit;
    EXPECT_FALSE(physics.Raycast(kAlongZ, hit, 100, possibleMask));
    // After a miss the hit names no collider.
    EXPECT_EQ(hit.collider, nullptr);

    // No frame runs after this, so the following counts show that the new layer already applies.
    box.gameObject().SetLayer(possible);
    EXPECT_EQ(HitCount(kAlongZ, 100, possibleMask), 1);
    EXPECT_EQ(HitCount(kAlongZ, 100, shootableMask), 0);
    // A mask with both bits still reports the box once, since it sits on a single layer.
    EXPECT_EQ(HitCount(kAlongZ, 100, possibleMask | shootableMask), 1);
    EXPECT_EQ(HitCount(kAlongZ, 100, 0), 0);
}

// Each row switches a box off in one way and, where possible, on again. The count must drop to 0
// straight away, even when the row has only asked for a destroy and no frame has carried it out.
TEST_F(RaycastTest, OnlyLiveEnabledCollidersOnActiveObjectsAreHit) {
    struct Case {
        const char* what;
        std::function<void(BoxCollider&)> off;
        std::function<void(BoxCollider&)> on;  // empty: cannot come back
    };
    const Case cases[] = {
        {"disabled", [](BoxCollider& c) { c.SetEnabled(false); },
         [](BoxCollider& c) { c.SetEnabled(true); }},
        {"inactive object", [](BoxCollider& c) { c.gameObject().SetActive(false); },
         [](BoxCollider& c) { c.gameObject().SetActive(true); }},
        {"inactive parent",
         [this](BoxCollider& c) {
             GameObject& parent = engine.CreateObject("Parent");
             c.gameObject().SetParent(&parent);
             // Only the parent's flag changes, so the box is left out because of an ancestor, not
             // because of its own object.
             parent.SetActive(false);
         },
         [](BoxCollider& c) { c.gameObject().parent()->SetActive(true); }},
        {"destroy asked", [this](BoxCollider& c) { engine.Destroy(c.gameObject()); }, {}},
        {"collider destroyed", [this](BoxCollider& c) { engine.Destroy(c); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoxCollider& box = Box(c.what, {0, 0, 5});
        // Each row puts its box in the same place, so a count of 1 also proves that the previous
        // row left nothing behind on the ray.
        ASSERT_EQ(HitCount(kAlongZ), 1);
        c.off(box);
        EXPECT_EQ(HitCount(kAlongZ), 0);
        if (c.on) {
            c.on(box);
            EXPECT_EQ(HitCount(kAlongZ), 1);
            // Rows that came back leave a live box, which would spoil the next row's count. The
            // other rows have already asked for their destroy.
            engine.Destroy(box.gameObject());
        }
        engine.Frame();  // the destroys happen; nothing is hit after either
        EXPECT_EQ(HitCount(kAlongZ), 0);
    }
}

TEST_F(RaycastTest, ColliderFollowsItsObject) {
    BoxCollider& plank = Box("Plank", {0, 0, 5});
    plank.size = {4, 1, 1};
    GameObject& parent = engine.CreateObject("Carrier");
    plank.gameObject().SetParent(&parent);
    // At x = 1.5 this ray meets the plank only while its long side lies along x, where it spans -2
    // to 2.
    const Ray sideRay{{1.5f, 0, 0}, {0, 0, 1}};
    ASSERT_EQ(HitCount(sideRay), 1);

    plank.transform().SetLocalEulerAngles({0, 90, 0});  // now long along z
    // After the quarter turn the plank spans x from -0.5 to 0.5 and z from 3 to 7, so the side ray
    // misses and the central one strikes at 3.
    EXPECT_EQ(HitCount(sideRay), 0);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(kAlongZ, hit, 100));
    EXPECT_NEAR(hit.distance, 3, kNear);

    parent.transform().SetPosition({1.5f, 0, 0});  // a parent moves its children's colliders
    // The plank now spans x from 1 to 2, so the two rays swap results.
    EXPECT_EQ(HitCount(sideRay), 1);
    EXPECT_EQ(HitCount(kAlongZ), 0);
}

TEST_F(RaycastTest, ShapesTakeCenterAndScale) {
    struct Case {
        const char* what;
        Ray ray;
        float distance;  // < 0: a miss
    };
    GameObject& object = engine.CreateObject("Shapes");
    object.transform().SetPosition({0, 0, 10});
    object.transform().SetLocalScale({2, 2, 2});
    auto& box = object.AddComponent<BoxCollider>();
    box.center = {0, 3, 0};  // object space: 6 units up in the world
    auto& sphere = object.AddComponent<SphereCollider>();
    sphere.center = {3, 0, 0};  // radius 1 in the world, around x = 6
    auto& capsule = object.AddComponent<CapsuleCollider>();
    capsule.direction = 0;  // lying along x: from x = -2 to 2 with radius 1
    capsule.radius = 0.5f;
    // The height includes the round caps: 2 scaled by 2 is 4 in all, which puts the cap centres at
    // x = -1 and 1.
    capsule.height = 2;
    // The object sits at z = 10 and each shape reaches 1 unit towards the ray, hence 9. The cap
    // ray at x = 1.5 passes half a unit from the cap centre at x = 1, where the surface is sqrt(1
    // - 0.25), about 0.87, in front of z = 10, giving about 9.13.
    const Case cases[] = {
        {"box above", {{0, 6, 0}, {0, 0, 1}}, 9},
        {"box edge", {{0, 6.9f, 0}, {0, 0, 1}}, 9},
        {"above the box", {{0, 7.1f, 0}, {0, 0, 1}}, -1},
        {"sphere", {{6, 0, 0}, {0, 0, 1}}, 9},
        {"beside the sphere", {{7.1f, 0, 0}, {0, 0, 1}}, -1},
        {"capsule middle", {{0, 0, 0}, {0, 0, 1}}, 9},
        {"capsule cap", {{1.5f, 0, 0}, {0, 0, 1}}, 10 - std::sqrt(0.75f)},
        {"past the capsule", {{2.1f, 0, 0}, {0, 0, 1}}, -1},
        {"above the capsule", {{0, 1.1f, 0}, {0, 0, 1}}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool struck = physics.Raycast(c.ray, hit, 100);
        // An ASSERT in the loop ends the whole test, so the first wrong hit or miss stops the
        // remaining rows.
        ASSERT_EQ(struck, c.distance >= 0);
        if (struck) {
            EXPECT_NEAR(hit.distance, c.distance, 0.01f);
        }
    }
}

TEST_F(RaycastTest, BadRaysAndFieldsAreRefusedWithALogLine) {
    BoxCollider& box = Box("Crate", {0, 0, 5});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In order: a direction of zero length, an origin that is not a number, and a direction that
    // is not a number.
    const Ray bad[] = {{{0, 0, 0}, {0, 0, 0}}, {{nan, 0, 0}, {0, 0, 1}}, {{0, 0, 0}, {0, nan, 1}}};
    for (const Ray& ray : bad) {
        // Cleared for each ray, so that every bad ray has to produce its own line.
        engine.log().Clear();
        RaycastHit hit;
        EXPECT_TRUE(physics.RaycastAll(ray, 100).empty());
        EXPECT_FALSE(physics.Raycast(ray, hit, 100));
        EXPECT_TRUE(engine.log().Contains("PhysicsWorld: a ray test"));
    }
    EXPECT_EQ(HitCount(kAlongZ, nan), 0);

    // The line count below is exact, so earlier messages must go first.
    engine.log().Clear();
    box.size = {1, nan, 1};
    EXPECT_EQ(HitCount(kAlongZ), 0);
    EXPECT_EQ(HitCount(kAlongZ), 0);
    EXPECT_EQ(engine.log().lines().size(), 1u);  // said once, not on every test
    EXPECT_TRUE(engine.log().Contains("BoxCollider on \"Crate\": size is not finite"));
    box.size = {-2, -2, -2};  // a negative size counts as its magnitude
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(kAlongZ, hit, 100));
    // Magnitude 2 gives a half size of 1, so the front face is at 5 - 1 = 4.
    EXPECT_NEAR(hit.distance, 4, kNear);
    box.size = {1, 1, 1};
    box.transform().SetLocalScale({1e6f, 1, 1});
    EXPECT_EQ(HitCount(kAlongZ), 0);
    EXPECT_TRUE(engine.log().Contains("BoxCollider on \"Crate\": is larger than"));
    box.transform().SetLocalScale({1, 1, 1});

    auto& capsule = engine.CreateObject("Post").AddComponent<CapsuleCollider>();
    capsule.direction = 7;
    capsule.transform().SetPosition({0, 0, 20});
    // The crate reaches only y = 0.5, so the one hit here is the capsule.
    EXPECT_EQ(HitCount({{0, 0.9f, 0}, {0, 0, 1}}), 1);  // upright: reaches y = 1
    EXPECT_TRUE(engine.log().Contains("direction 7 is not 0, 1 or 2"));

    box.transform().SetPosition({nan, 0, 0});
    // The capsule stands behind the crate on the same ray and is still found, so one bad pose does
    // not stop the test for the others.
    EXPECT_EQ(HitCount(kAlongZ), 1);  // only the capsule
    EXPECT_TRUE(engine.log().Contains("pose is not finite"));
}

TEST(LayersTest, NamesAndMasks) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("PossibleTarget"), 8);
    EXPECT_EQ(Layers::NameToLayer("Shootable"), 9);
    EXPECT_EQ(Layers::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    EXPECT_EQ(Layers::LayerToName(9), "Shootable");
    EXPECT_TRUE(Layers::LayerToName(13).empty());
    EXPECT_TRUE(Layers::LayerToName(32).empty());
    EXPECT_TRUE(Layers::LayerToName(-1).empty());
    // Layers 8 and 9 give bits 0x100 and 0x200, together 0x300. The unknown name adds no bit.
    EXPECT_EQ(Layers::GetMask({"PossibleTarget", "Shootable", "NoSuchLayer"}), 0x300u);
    for (int layer = 0; layer < Layers::kCount; ++layer) {
        const std::string_view name = Layers::LayerToName(layer);
        // Layers without a name are skipped, because they cannot be looked up by name again.
        if (!name.empty()) {
            SCOPED_TRACE(std::string(name));
            EXPECT_EQ(Layers::NameToLayer(name), layer);
        }
    }
}

}  // namespace
}  // namespace longshot
