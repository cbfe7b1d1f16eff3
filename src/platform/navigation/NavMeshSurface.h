#pragma once

#include <string_view>

#include "platform/scene/Component.h"

namespace longshot {

class FieldTable;

// On a level's root: when created it bakes a navmesh from every NavMeshSource at or below its
// object (active or not) and makes it the navigation world's mesh, replacing the one before.
// The same sources and settings bake once per run: a restart reuses the mesh.
class NavMeshSurface : public Component {
  public:
    static constexpr std::string_view kTypeName = "NavMeshSurface";

    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45;

    void Awake() override;

    // Whether the bake made a mesh; false (with a log line naming the object) when the
    // sources gave no walkable ground.
    bool built() const { return built_; }

    static const FieldTable& Fields();

  private:
    bool built_ = false;
};

}  // namespace longshot
