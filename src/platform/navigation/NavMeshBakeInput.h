#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace longshot {

// How the walkable area is cut into regions before polygons are made.
enum class NavMeshPartition { Monotone, Watershed };

// Everything a bake depends on: world-space triangles (each either ground or obstacle) and the
// agent and grid settings. Equal inputs bake equal meshes, so the hash keys the bake cache.
struct NavMeshBakeInput {
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;  // three vertex indices each
    std::vector<bool> walkable;  // per triangle: ground (walked on where flat) or obstacle
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45;
    NavMeshPartition partition = NavMeshPartition::Monotone;

    // Adds a box `size` across around `center`, both in the space `toWorld` maps from.
    void AddBox(const glm::mat4& toWorld, glm::vec3 center, glm::vec3 size, bool ground);
    bool hasGround() const;
    std::uint64_t Hash() const;
};

}  // namespace longshot
