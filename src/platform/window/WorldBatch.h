#pragma once

#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/render/MeshRenderer.h"

namespace longshot {

class Engine;
class GameObject;

// One frame's solids, gathered per primitive shape so each shape is one instanced draw: every
// active, enabled MeshRenderer (object × centre × size), every figure's limbs (object × limb),
// and again, for objects whose OutlineEffect is enabled, the meshes at or below them in the
// effect's colour and width. Meshes on the "ViewModel" layer held by the looking camera (at or
// below its object) go to a pass of their own; another camera sees them as part of the world.
class WorldBatch {
  public:
    // The world, then what is drawn over it (the weapon in hand), each with its own depth.
    enum class Pass { World, ViewModel };
    static constexpr std::size_t kPasses = 2;
    struct Instance {
        glm::mat4 model{1};
        glm::vec4 color{1, 1, 1, 1};
        float outlineWidth = 0;  // pixels beyond the solid; 0 for the solid itself
    };
    static constexpr std::size_t kShapes = 4;
    using Lists = std::array<std::vector<Instance>, kShapes>;

    // `eye` is the looking camera's object; without one nothing is a view model.
    void Gather(const Engine& engine, const GameObject* eye = nullptr);

    const std::vector<Instance>& solids(PrimitiveShape shape, Pass pass = Pass::World) const {
        return solids_[PassIndex(pass)][Index(shape)];
    }
    const std::vector<Instance>& outlines(PrimitiveShape shape, Pass pass = Pass::World) const {
        return outlines_[PassIndex(pass)][Index(shape)];
    }
    // Whether the pass has anything to draw at all.
    bool Holds(Pass pass) const;
    static std::size_t Index(PrimitiveShape shape) { return static_cast<std::size_t>(shape); }

  private:
    static std::size_t PassIndex(Pass pass) { return static_cast<std::size_t>(pass); }
    Pass PassOf(const GameObject& object) const;
    Lists& SolidsFor(const GameObject& object) { return solids_[PassIndex(PassOf(object))]; }
    Lists& OutlinesFor(const GameObject& object) { return outlines_[PassIndex(PassOf(object))]; }
    void GatherOutlines(const Engine& engine);

    std::array<Lists, kPasses> solids_;
    std::array<Lists, kPasses> outlines_;
    const GameObject* eye_ = nullptr;
};

}  // namespace longshot
