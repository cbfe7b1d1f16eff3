/*
 * Checks the geometry of generated box meshes: corner positions, triangle winding and a closed
 * surface. Three boxes with different sizes, centres and rotations are appended to one mesh, then
 * each is checked within its own range of vertices and triangles, which also shows that indices
 * are shifted for boxes added later.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/math/Rotation.h"
#include "platform/render/BoxMesh.h"

namespace longshot {
namespace {

TEST(BoxMeshTest, BoxesHaveTheirSizeAndFaceOutwards) {
    const struct {
        glm::vec3 size;
        glm::vec3 center;
        // The w part comes first, so {1, 0, 0, 0} is no rotation.
        glm::quat rotation;
    } boxes[] = {
        {{1, 2, 3}, {0, 0, 0}, {1, 0, 0, 0}},
        {{0.2f, 0.5f, 0.1f}, {4, -1, 2}, AngleAxis(35, {1, 0, 0})},
        {{3, 1, 1}, {0, 5, 0}, AngleAxis(-120, {0.3f, 1, 0.2f})},
    };
    Mesh mesh;
    for (const auto& box : boxes) {
        BoxMesh::Append(mesh, box.size, box.center, box.rotation);
    }
    ASSERT_EQ(mesh.vertices.size(), 3 * BoxMesh::kVertices);
    ASSERT_EQ(mesh.triangleCount(), 3 * BoxMesh::kTriangles);
    for (std::size_t b = 0; b < std::size(boxes); ++b) {
        SCOPED_TRACE(b);
        const auto& box = boxes[b];
        const glm::quat back = glm::inverse(box.rotation);
        for (std::size_t v = b * 8; v < b * 8 + 8; ++v) {
            // Undoes the placement in reverse order, centre first and then rotation. A corner must
            // then lie half the size from the middle on each axis.
            const glm::vec3 local = back * (mesh.vertices[v] - box.center);
            EXPECT_NEAR(std::abs(local.x), box.size.x / 2, 1e-4f);
            EXPECT_NEAR(std::abs(local.y), box.size.y / 2, 1e-4f);
            EXPECT_NEAR(std::abs(local.z), box.size.z / 2, 1e-4f);
        }
        // Each cross product is twice its triangle's area along the normal, and over a closed
        // surface these add up to zero. A missing or flipped triangle would leave a remainder.
        glm::vec3 areaSum{0, 0, 0};
        for (std::size_t t = b * 12; t < b * 12 + 12; ++t) {
            const glm::vec3 a = mesh.vertices[mesh.indices[3 * t]];
            const glm::vec3 ab = mesh.vertices[mesh.indices[3 * t + 1]] - a;
            const glm::vec3 ac = mesh.vertices[mesh.indices[3 * t + 2]] - a;
            const glm::vec3 normal = glm::cross(ab, ac);
            const glm::vec3 centroid = a + (ab + ac) / 3.0f;
            // Clockwise seen from outside in our left-handed space: the cross product points out.
            EXPECT_GT(glm::dot(normal, centroid - box.center), 0) << "triangle " << t;
            areaSum += normal;
        }
        EXPECT_NEAR(glm::length(areaSum), 0, 1e-3f) << "a closed box";
    }
}

TEST(BoxMeshTest, MakeIsAnAxisAlignedBox) {
    const Mesh mesh = BoxMesh::Make({2, 4, 6}, {1, 1, 1});
    glm::vec3 low = mesh.vertices[0];
    glm::vec3 high = mesh.vertices[0];
    for (const auto& vertex : mesh.vertices) {
        low = glm::min(low, vertex);
        high = glm::max(high, vertex);
    }
    // The centre minus half the size: 1 - 1 = 0, 1 - 2 = -1 and 1 - 3 = -2.
    EXPECT_EQ(low, glm::vec3(0, -1, -2));
    EXPECT_EQ(high, glm::vec3(2, 3, 4));
    EXPECT_EQ(mesh.triangleCount(), 12u);
}

}  // namespace
}  // namespace longshot
