#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/EngineWorld.h"

namespace longshot {

class Engine;
class NavMeshAgent;
struct NavMeshBakeInput;

// The engine's navigation: the current navmesh, path queries on it and the crowd that moves
// every agent. Reach it with `engine.world<NavigationWorld>()`.
class NavigationWorld : public EngineWorld {
  public:
    explicit NavigationWorld(Engine& engine);
    ~NavigationWorld() override;

    bool hasMesh() const;
    // The nearest point of the mesh within a few metres, or nothing.
    std::optional<glm::vec3> NearestPoint(glm::vec3 point) const;
    // The corners of the shortest path from one point to another, both first snapped to the
    // mesh; empty when either is off the mesh or no path joins them.
    std::vector<glm::vec3> FindPath(glm::vec3 from, glm::vec3 to) const;
    // Whether a path joins the two points, each within `tolerance` of the mesh.
    bool Reachable(glm::vec3 from, glm::vec3 to, float tolerance = 0.5f) const;

    // Moves every enabled agent on game time and updates what they report.
    void AfterUpdates() override;

    // For agents only.
    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);

  private:
    friend class NavMeshSurface;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace longshot
