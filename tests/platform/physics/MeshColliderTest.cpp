/*
 * Casts rays at a mesh collider made of flat quads and checks which triangles are struck, at what
 * distance and with which normal. The fixture stands the mesh at z = 10, and most rays start at z
 * = 0 along +z or come from z = 20 the other way. Tests change the pose, the scale or the shared
 * mesh and cast again at once, with no frame stepped between, so a change has to show in the very
 * next query.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace longshot {
namespace {

constexpr float kNear = 1e-3f;

// An upright quad in the plane z = 0, spanning x and y from low to high.
void AddQuad(Mesh& mesh, glm::vec2 low, glm::vec2 high) {
    // Read before the insert, so the indices point at this quad's own vertices: 0 for the first
    // quad in a mesh, 4 for the second.
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.insert(
        mesh.vertices.end(),
        {{low.x, low.y, 0}, {low.x, high.y, 0}, {high.x, high.y, 0}, {high.x, low.y, 0}});
    // Both triangles wind low-left, high-left, high-right and on round, which by the right-hand
    // rule gives a normal of -z. That is the side a ray along +z meets.
    mesh.indices.insert(mesh.indices.end(),
                        {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Two legs a metre apart: quads from x = -1 to -0.5 and from 0.5 to 1, y from 0 to 1.
std::shared_ptr<const Mesh> Legs() {
    auto mesh = std::make_shared<Mesh>();
    AddQuad(*mesh, {-1, 0}, {-0.5f, 1});
    AddQuad(*mesh, {0.5f, 0}, {1, 1});
    return mesh;
}

class MeshColliderTest : public ::testing::Test {
  protected:
    // The members below are already built when this body runs, so the mesh is given to a collider
    // that exists and is attached.
    MeshColliderTest() {
        figure.transform().SetPosition({0, 0, 10});
        figure.SetLayer(Layers::NameToLayer("Shootable"));
        collider.SetSharedMesh(Legs());
    }

    // Looks along +z at the figure's layer alone, as far as 100 units.
    bool Cast(glm::vec3 origin, RaycastHit& hit) {
        return physics.Raycast({origin, {0, 0, 1}}, hit, 100, Layers::GetMask({"Shootable"}));
    }

    // Members are built in the order they are declared, and each one here uses one above it, so
    // the engine has to stay first.
    Engine engine;
    PhysicsWorld& physics = engine.world<PhysicsWorld>();
    GameObject& figure = engine.CreateObject("Figure");
    MeshCollider& collider = figure.AddComponent<MeshCollider>();
};

TEST_F(MeshColliderTest, RaysStrikeTrianglesAndPassBetweenThem) {
    struct Case {
        const char* what;
        glm::vec3 origin;
        bool struck;
    };
    // The mesh's bounds run from x = -1 to 1 and y = 0 to 1. The two origins at x = 0 and 0.3 fall
    // inside them but in the gap from -0.5 to 0.5, so a test against the bounds alone would report
    // a false hit.
    const Case cases[] = {
        {"left leg", {-0.75f, 0.5f, 0}, true},
        {"right leg", {0.75f, 0.25f, 0}, true},
        {"between the legs", {0, 0.5f, 0}, false},
        {"above", {0.75f, 1.2f, 0}, false},
        {"inside the bounds, outside the legs", {0.3f, 0.9f, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        ASSERT_EQ(Cast(c.origin, hit), c.struck);
        if (c.struck) {
            EXPECT_EQ(hit.collider, &collider);
            EXPECT_NEAR(hit.distance, 10, kNear);
            EXPECT_NEAR(hit.point.x, c.origin.x, kNear);
            EXPECT_NEAR(hit.normal.z, -1, kNear);  // the front faces the shooter
        }
    }
}

TEST_F(MeshColliderTest, OnlyFrontFacesAreStruckMirroredOrNot) {
    const Ray fromFront{{0.75f, 0.5f, 0}, {0, 0, 1}};
    const Ray fromBehind{{0.75f, 0.5f, 20}, {0, 0, -1}};
    struct Case {
        glm::vec3 scale;
        bool frontFacesShooter;
    };
    // Mirroring keeps a closed mesh's outside out; a flat one mirrored across its own plane
    // turns its front to the other side.
    const Case cases[] = {{{1, 1, 1}, true}, {{-1, 1, 1}, true}, {{1, 1, -1}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale.x << " " << c.scale.z);
        // World winding alone cannot tell the front. At x = -1 the winding reverses, yet the front
        // must still face -z; at z = -1 no vertex of the flat mesh moves, yet the front must turn
        // to +z.
        figure.transform().SetLocalScale(c.scale);
        RaycastHit hit;
        EXPECT_EQ(physics.Raycast(fromFront, hit, 100), c.frontFacesShooter);
        EXPECT_EQ(physics.Raycast(fromBehind, hit, 100), !c.frontFacesShooter);
        // One of the two rays strikes in each case, and hit holds its result. Where that is the
        // first ray, this relies on the second, missing cast leaving hit as it was.
        EXPECT_NEAR(hit.normal.z, c.frontFacesShooter ? -1 : 1, kNear);
    }
    // Turned round, the front faces the other way.
    figure.transform().SetLocalScale({1, 1, 1});
    figure.transform().SetLocalEulerAngles({0, 180, 0});
    RaycastHit hit;
    EXPECT_FALSE(physics.Raycast(fromFront, hit, 100));
    ASSERT_TRUE(physics.Raycast({{-0.75f, 0.5f, 20}, {0, 0, -1}}, hit, 100));
    EXPECT_NEAR(hit.normal.z, 1, kNear);
}

TEST_F(MeshColliderTest, TrianglesFollowPoseScaleAndCenter) {
    figure.transform().SetLocalScale({2, 2, 2});          // legs now from |x| = 1 to 2, y to 2
    figure.transform().SetLocalEulerAngles({0, 180, 0});  // facing +z now
    collider.center = {0, 0, 1};  // 2 world units, turned round: the legs stand at z = 8
    RaycastHit hit;
    const glm::vec3 back{0, 0, -1};
    // At x = 0.75 the ray would strike an unscaled leg, but the scaled gap reaches from -1 to 1.
    EXPECT_FALSE(physics.Raycast({{0.75f, 0.5f, 20}, back}, hit, 100));
    ASSERT_TRUE(physics.Raycast({{1.5f, 1.5f, 20}, back}, hit, 100));
    // The center offset of 1 becomes 2 by the scale and -2 by the half turn, so the legs stand at
    // 10 - 2 = 8, and 20 - 8 = 12.
    EXPECT_NEAR(hit.distance, 12, kNear);
    EXPECT_NEAR(hit.point.x, 1.5f, kNear);
    EXPECT_NEAR(hit.normal.z, 1, kNear);
}

TEST_F(MeshColliderTest, ANewMeshIsSeenByTheNextTestAndNoMeshByNothing) {
    RaycastHit hit;
    const glm::vec3 between{0, 0.5f, 0};
    // This cast comes before the swap, so anything the collider kept from the old mesh would show
    // up in the cast after it.
    EXPECT_FALSE(Cast(between, hit));

    auto filled = std::make_shared<Mesh>();
    AddQuad(*filled, {-1, 0}, {1, 1});
    collider.SetSharedMesh(filled);
    ASSERT_TRUE(Cast(between, hit));

    // A null mesh is a valid state: the collider stays attached, is struck by nothing, and works
    // again once it is given a mesh.
    collider.SetSharedMesh(nullptr);
    EXPECT_FALSE(Cast(between, hit));
    EXPECT_TRUE(physics.RaycastAll({{-0.75f, 0.5f, 0}, {0, 0, 1}}, 100).empty());

    collider.SetSharedMesh(std::make_shared<Mesh>());  // empty
    EXPECT_FALSE(Cast(between, hit));

    collider.SetSharedMesh(Legs());
    EXPECT_TRUE(Cast({-0.75f, 0.5f, 0}, hit));
}

TEST_F(MeshColliderTest, AllHitsHoldMeshesAmongOtherShapesOncePerCollider) {
    GameObject& crate = engine.CreateObject("Crate");
    crate.transform().SetPosition({-0.75f, 0.5f, 5});
    auto& box = crate.AddComponent<BoxCollider>();
    auto doubled = std::make_shared<Mesh>(*Legs());
    for (auto& vertex : doubled->vertices) {
        vertex.z = 1;  // a second layer of legs behind the first
    }
    auto both = std::make_shared<Mesh>(*Legs());
    // The second layer's indices 0 to 7 become 8 to 15, past the first layer's 8 vertices. In the
    // world the layers stand at z = 10 and 11.
    const auto offset = static_cast<std::uint32_t>(both->vertices.size());
    both->vertices.insert(both->vertices.end(), doubled->vertices.begin(), doubled->vertices.end());
    for (std::uint32_t index : doubled->indices) {
        both->indices.push_back(index + offset);
    }
    collider.SetSharedMesh(both);

    const auto hits = physics.RaycastAll({{-0.75f, 0.5f, 0}, {0, 0, 1}}, 100);
    ASSERT_EQ(hits.size(), 2u);
    // The hits are told apart by collider, so the test does not depend on the order RaycastAll
    // returns them in.
    const RaycastHit& meshHit = hits[0].collider == &collider ? hits[0] : hits[1];
    const RaycastHit& boxHit = hits[0].collider == &collider ? hits[1] : hits[0];
    EXPECT_EQ(boxHit.collider, &box);
    // The crate keeps its default size; its center is at z = 5 and its near face half a unit
    // closer.
    EXPECT_NEAR(boxHit.distance, 4.5f, kNear);
    EXPECT_NEAR(meshHit.distance, 10, kNear);  // the nearer of its two triangles

    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({{-0.75f, 0.5f, 0}, {0, 0, 1}}, hit, 100));
    EXPECT_EQ(hit.collider, &box);
    crate.SetActive(false);
    ASSERT_TRUE(physics.Raycast({{-0.75f, 0.5f, 0}, {0, 0, 1}}, hit, 100));
    EXPECT_EQ(hit.collider, &collider);
}

TEST_F(MeshColliderTest, ABrokenMeshTakesPartInNothingWithALogLine) {
    auto broken = std::make_shared<Mesh>(*Legs());
    // Index 4 belongs to the left leg's second triangle. The ray below runs along the diagonal
    // that triangle shares with the intact first one, and still has to miss: one bad index puts
    // the whole mesh out.
    broken->indices[4] = 99;
    collider.SetSharedMesh(broken);
    RaycastHit hit;
    EXPECT_FALSE(Cast({-0.75f, 0.5f, 0}, hit));
    EXPECT_TRUE(
        engine.log().Contains("MeshCollider on \"Figure\": sharedMesh has index 99 past its 8"));

    auto ragged = std::make_shared<Mesh>(*Legs());
    ragged->indices.push_back(0);  // a trailing index that makes no triangle is left out
    collider.SetSharedMesh(ragged);
    EXPECT_TRUE(Cast({-0.75f, 0.5f, 0}, hit));
}

}  // namespace
}  // namespace longshot
