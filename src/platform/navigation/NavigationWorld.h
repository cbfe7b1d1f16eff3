#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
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
    // How hard agents steer around each other; each step costs more than the one before.
    enum class Avoidance { Off, Low, Medium, Good, High };

    explicit NavigationWorld(Engine& engine);
    ~NavigationWorld() override;

    bool hasMesh() const;
    // Bakes made this run; a bake answered from the cache does not count.
    std::size_t bakeCount() const;
    Avoidance avoidance() const;
    // Applies to every agent from the next step on.
    void SetAvoidance(Avoidance avoidance);

    // The nearest point of the mesh within a few metres, or nothing.
    std::optional<glm::vec3> NearestPoint(glm::vec3 point) const;
    // The nearest point of the mesh within `halfExtents` of `point` on each axis, or nothing.
    std::optional<glm::vec3> NearestPoint(glm::vec3 point, glm::vec3 halfExtents) const;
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

    // Makes the input's mesh the current one (baked or from the cache); false, and no mesh,
    // when the bake failed, with a log line naming `owner`.
    bool UseMesh(const NavMeshBakeInput& input, std::string_view owner);
    void DropMesh();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace longshot
