#pragma once

#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/render/MeshRenderer.h"

namespace longshot {

class Engine;

// One frame's solids, gathered per primitive shape so each shape is one instanced draw: every
// active, enabled MeshRenderer (object × centre × size), every figure's limbs (object × limb),
// and again, for objects whose OutlineEffect is enabled, the meshes at or below them in the
// effect's colour and width.
class WorldBatch {
  public:
    struct Instance {
        glm::mat4 model{1};
        glm::vec4 color{1, 1, 1, 1};
        float outlineWidth = 0;  // pixels beyond the solid; 0 for the solid itself
    };
    static constexpr std::size_t kShapes = 4;
    using Lists = std::array<std::vector<Instance>, kShapes>;

    void Gather(const Engine& engine);

    const std::vector<Instance>& solids(PrimitiveShape shape) const {
        return solids_[Index(shape)];
    }
    const std::vector<Instance>& outlines(PrimitiveShape shape) const {
        return outlines_[Index(shape)];
    }
    static std::size_t Index(PrimitiveShape shape) { return static_cast<std::size_t>(shape); }

  private:
    void GatherOutlines(const Engine& engine);

    Lists solids_;
    Lists outlines_;
};

}  // namespace longshot
