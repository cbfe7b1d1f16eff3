/*
 * Checks that MeshColliderUpdate hands the collider a mesh baked from the skinned figure's current
 * pose, with a new mesh at every rebuild. A second test calls it on an object without those parts
 * and expects a log line.
 */
#include <gtest/gtest.h>

#include "mission/MeshColliderUpdate.h"
#include "mission/MissionFixture.h"
#include "platform/animation/Animator.h"
#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/physics/MeshCollider.h"
#include "platform/scene/Engine.h"

namespace longshot {
namespace {

class MeshColliderUpdateTest : public testing::MissionFixture {};

TEST_F(MeshColliderUpdateTest, GivesTheColliderTheFiguresCurrentPose) {
    GameObject& figure = MakeFigure("Target", {0, 0, 0});
    GameObject& body = *figure.FindChild("Body");
    auto& refresher = *body.GetComponent<MeshColliderUpdate>();
    const auto& renderer = *body.GetComponent<SkinnedMeshRenderer>();
    const auto& collider = *body.GetComponent<MeshCollider>();
    // The figure's JSON sets neither reference, so both must have been filled in at run time.
    ASSERT_TRUE(refresher.meshRenderer);
    ASSERT_TRUE(refresher.collider);
    Step();

    refresher.UpdateCollider();
    ASSERT_TRUE(collider.sharedMesh());
    EXPECT_FALSE(collider.sharedMesh()->empty());
    // No frame runs between the rebuild and this bake, so both see the same pose.
    EXPECT_EQ(collider.sharedMesh()->vertices, renderer.BakeMesh().vertices);
    const auto standing = collider.sharedMesh();

    body.GetComponent<Animator>()->SetBool("DeathF", true);
    // Thirty frames of 0.1 s give the death animation 3 s to move the body.
    Step(30);
    refresher.UpdateCollider();
    EXPECT_NE(collider.sharedMesh(), standing) << "a new mesh for every rebuild";
    EXPECT_NE(collider.sharedMesh()->vertices, standing->vertices) << "the fallen pose";
}

TEST_F(MeshColliderUpdateTest, WithoutItsPartsItLogsAndDoesNothing) {
    GameObject& bare = engine().CreateObject("Bare");
    auto& refresher = bare.AddComponent<MeshColliderUpdate>();
    refresher.UpdateCollider();
    EXPECT_TRUE(Logged("MeshColliderUpdate on \"Bare\": nothing to rebuild"));
}

}  // namespace
}  // namespace longshot
