#include "platform/window/UnitShapes.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include <glm/geometric.hpp>

#include "platform/render/BoxMesh.h"

namespace longshot {

namespace {

constexpr int kSegments = 16;  // around
constexpr int kRings = 8;      // pole to pole
constexpr float kPi = 3.14159265f;

// Turns every triangle outwards (cross(b - a, c - a) away from the axis), so the rings can be
// listed in any order.
void WindOutwards(Mesh& mesh) {
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[i]];
        const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]];
        const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 middle = (a + b + c) / 3.0f;
        const glm::vec3 away = middle.y > 0.25f || middle.y < -0.25f
                                   ? middle - glm::vec3(0, middle.y > 0 ? 0.25f : -0.25f, 0)
                                   : glm::vec3(middle.x, 0, middle.z);
        if (glm::dot(glm::cross(b - a, c - a), away) < 0)
            std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    }
}

// A ring of points at height y and radius r.
void AddRing(Mesh& mesh, float y, float r) {
    for (int s = 0; s < kSegments; ++s) {
        const float angle = 2 * kPi * static_cast<float>(s) / kSegments;
        mesh.vertices.emplace_back(r * std::cos(angle), y, r * std::sin(angle));
    }
}

// Quads between consecutive rings.
void JoinRings(Mesh& mesh, int rings) {
    for (int r = 0; r + 1 < rings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            const auto a = static_cast<std::uint32_t>(r * kSegments + s);
            const auto b = static_cast<std::uint32_t>(r * kSegments + (s + 1) % kSegments);
            const auto c = a + kSegments;
            const auto d = b + kSegments;
            mesh.indices.insert(mesh.indices.end(), {a, b, d, a, d, c});
        }
    }
}

// Rings of a sphere of radius 0.5 whose upper half is lifted by `lift` and lower half lowered.
Mesh RoundShape(float radius, float halfHeightScale, float lift) {
    Mesh mesh;
    int rings = 0;
    for (int r = 0; r <= kRings; ++r) {
        const float polar = kPi * static_cast<float>(r) / kRings;
        const float y = -std::cos(polar) * radius * halfHeightScale;
        const float shift = r < kRings / 2 ? -lift : (r > kRings / 2 ? lift : 0.0f);
        // The poles get a tiny ring rather than a point, so every quad stays two triangles.
        AddRing(mesh, y + shift, std::max(std::sin(polar) * radius, 1e-4f));
        ++rings;
        if (r == kRings / 2 && lift > 0) {
            // The straight middle of a capsule.
            mesh.vertices.resize(mesh.vertices.size() - kSegments);
            AddRing(mesh, -lift, radius);
            AddRing(mesh, lift, radius);
            ++rings;
        }
    }
    JoinRings(mesh, rings);
    WindOutwards(mesh);
    return mesh;
}

Mesh Plane() {
    Mesh mesh;
    mesh.vertices = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}};
    // Facing +y: cross(b - a, c - a) points up.
    mesh.indices = {0, 2, 3, 0, 3, 1};
    return mesh;
}

}  // namespace

Mesh UnitShapes::Make(PrimitiveShape shape) {
    switch (shape) {
        case PrimitiveShape::Box:
            return BoxMesh::Make({1, 1, 1});
        case PrimitiveShape::Sphere:
            return RoundShape(0.5f, 1.0f, 0.0f);
        case PrimitiveShape::Capsule:
            return RoundShape(0.5f, 0.5f, 0.25f);
        case PrimitiveShape::Plane:
            return Plane();
    }
    return BoxMesh::Make({1, 1, 1});
}

}  // namespace longshot
