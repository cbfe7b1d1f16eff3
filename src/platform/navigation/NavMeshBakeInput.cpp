/*
 * Collects boxes as world-space triangles for a bake and reduces the whole input to one 64-bit
 * key. AddBox appends to three parallel lists that must stay in step: three entries in triangles
 * for each one in walkable, with indices pointing into vertices. Hash then reads the settings and
 * lists in a fixed order, so the same boxes added in another order give another key.
 */
#include "platform/navigation/NavMeshBakeInput.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

namespace longshot {
namespace {

// Corners of a unit box face, counter-clockwise seen from outside, as signs per axis.
struct Face {
    glm::vec3 normal;
    std::array<glm::vec3, 4> corners;
};

constexpr std::array<Face, 6> kFaces{{
    {{0, 1, 0}, {{{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}}}},
    {{0, -1, 0}, {{{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}}},
    {{1, 0, 0}, {{{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}}}},
    {{-1, 0, 0}, {{{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}}}},
    {{0, 0, 1}, {{{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}}},
    {{0, 0, -1}, {{{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}}}},
}};

// FNV-1a over the four bytes of the word, lowest first. Shifting instead of reading memory makes
// the result independent of the machine's byte order.
void Mix(std::uint64_t& hash, std::uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8) {
        hash ^= (word >> shift) & 0xffu;
        hash *= 1099511628211ull;
    }
}

// Hashes the bits, not the value, so 0.0 and -0.0 count as different inputs.
void Mix(std::uint64_t& hash, float value) {
    Mix(hash, std::bit_cast<std::uint32_t>(value));
}

}  // namespace

// Corners are not shared between faces: one box adds 24 vertices, 12 triangles and 12 walkable
// flags. A ground box flags its sides and bottom as ground too; the baker's slope test sorts those
// out.
void NavMeshBakeInput::AddBox(const glm::mat4& toWorld, glm::vec3 center, glm::vec3 size,
                              bool ground) {
    const glm::vec3 half = size * 0.5f;
    const glm::vec3 middle = glm::vec3(toWorld * glm::vec4(center, 1));
    for (const Face& face : kFaces) {
        const auto first = static_cast<int>(vertices.size());
        for (const glm::vec3& sign : face.corners) {
            vertices.push_back(glm::vec3(toWorld * glm::vec4(center + half * sign, 1)));
        }
        // A mirroring transform flips the winding; the slope test needs outward normals.
        const glm::vec3 faceMiddle = glm::vec3(toWorld * glm::vec4(center + half * face.normal, 1));
        const glm::vec3 normal = glm::cross(vertices[first + 1] - vertices[first],
                                            vertices[first + 2] - vertices[first]);
        // Compares the winding's normal with the real outward direction. Under a scale of (-1, 1,
        // 1) the top face's normal comes out pointing down while its middle lies above the box's,
        // so the dot product is negative and the order is reversed.
        const bool flip = glm::dot(normal, faceMiddle - middle) < 0;
        const std::array<int, 6> order =
            flip ? std::array<int, 6>{0, 2, 1, 0, 3, 2} : std::array<int, 6>{0, 1, 2, 0, 2, 3};
        for (int corner : order) {
            triangles.push_back(first + corner);
        }
        walkable.push_back(ground);
        walkable.push_back(ground);
    }
}

bool NavMeshBakeInput::hasGround() const {
    return std::find(walkable.begin(), walkable.end(), true) != walkable.end();
}

// Covers each field of the struct. A new setting has to be mixed in here as well, or two inputs
// differing only in it would share one cached mesh.
std::uint64_t NavMeshBakeInput::Hash() const {
    std::uint64_t hash = 14695981039346656037ull;
    for (float setting :
         {cellSize, cellHeight, agentRadius, agentHeight, agentMaxClimb, agentMaxSlope}) {
        Mix(hash, setting);
    }
    Mix(hash, static_cast<std::uint32_t>(partition));
    for (const glm::vec3& vertex : vertices) {
        Mix(hash, vertex.x);
        Mix(hash, vertex.y);
        Mix(hash, vertex.z);
    }
    for (int index : triangles) {
        Mix(hash, static_cast<std::uint32_t>(index));
    }
    for (bool ground : walkable) {
        Mix(hash, ground ? 1u : 0u);
    }
    return hash;
}

}  // namespace longshot
