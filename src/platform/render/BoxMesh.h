#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/render/Mesh.h"

namespace longshot {

// Boxes as triangles: 8 shared corners and 12 triangles each, wound as `Mesh` asks. Props,
// buildings and every limb of a figure are built from these.
class BoxMesh {
  public:
    static constexpr std::size_t kVertices = 8;
    static constexpr std::size_t kTriangles = 12;

    // A box `size` across, centred on `center`, axis-aligned.
    static Mesh Make(glm::vec3 size, glm::vec3 center = {0, 0, 0});
    // Adds a box `size` across, turned by `rotation` about its own centre at `center`.
    static void Append(Mesh& mesh, glm::vec3 size, glm::vec3 center,
                       glm::quat rotation = {1, 0, 0, 0});
};

}  // namespace longshot
