#include "platform/render/BoxMesh.h"

#include <array>
#include <cstdint>

#include <glm/mat3x3.hpp>

namespace longshot {

namespace {

// Corner i has x from bit 0, y from bit 1, z from bit 2 (set: the positive side).
constexpr glm::vec3 Corner(std::uint32_t i) {
    return {(i & 1u) != 0 ? 0.5f : -0.5f, (i & 2u) != 0 ? 0.5f : -0.5f,
            (i & 4u) != 0 ? 0.5f : -0.5f};
}

// Two triangles per face, clockwise seen from outside: cross(b - a, c - a) points outwards.
constexpr std::array<std::uint32_t, BoxMesh::kTriangles* 3> kIndices = {
    0, 2, 3, 0, 3, 1,  // -z
    4, 5, 7, 4, 7, 6,  // +z
    0, 4, 6, 0, 6, 2,  // -x
    1, 3, 7, 1, 7, 5,  // +x
    0, 1, 5, 0, 5, 4,  // -y
    2, 6, 7, 2, 7, 3,  // +y
};

}  // namespace

Mesh BoxMesh::Make(glm::vec3 size, glm::vec3 center) {
    Mesh mesh;
    Append(mesh, size, center);
    return mesh;
}

void BoxMesh::Append(Mesh& mesh, glm::vec3 size, glm::vec3 center, glm::quat rotation) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    // One matrix per box: cheaper than turning each corner by the quaternion.
    const glm::mat3 axes = glm::mat3_cast(rotation);
    const glm::vec3 x = axes[0] * size.x;
    const glm::vec3 y = axes[1] * size.y;
    const glm::vec3 z = axes[2] * size.z;
    for (std::uint32_t i = 0; i < kVertices; ++i) {
        const glm::vec3 c = Corner(i);
        mesh.vertices.push_back(center + x * c.x + y * c.y + z * c.z);
    }
    for (const std::uint32_t index : kIndices) {
        mesh.indices.push_back(base + index);
    }
}

}  // namespace longshot
