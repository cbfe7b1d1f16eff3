#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace longshot {

// Triangles as shared corners: three indices into `vertices` per triangle, wound clockwise
// seen from outside (left-handed, like the rest of the engine).
struct Mesh {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;

    std::size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty(); }
};

}  // namespace longshot
