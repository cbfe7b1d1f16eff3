#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Layers.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/EngineWorld.h"

namespace longshot {

class Collider;
class Engine;

// The engine's collision world: every collider, the ray tests and the contacts between them.
// Reach it with `engine.world<PhysicsWorld>()`. Colliders are brought up to date with their
// objects (pose, enabled, active, layer, shape) before every test and once per frame for the
// contacts.
class PhysicsWorld : public EngineWorld {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    // Every collider the ray passes within maxDistance on the mask's layers, in the order the
    // world finds them (not sorted by distance).
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance,
                                       std::uint32_t layerMask = Layers::kAll);
    // The nearest such hit; false (hit untouched) when there is none.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance,
                 std::uint32_t layerMask = Layers::kAll);

    // Contacts: pairs that began or stopped touching since the last frame are reported.
    void AfterUpdates() override;

    // For colliders only.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    // For rigidbodies only: how many exist decides whether contacts are looked for at all.
    void AddBody();
    void RemoveBody();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace longshot
