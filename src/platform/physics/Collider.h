#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace longshot {

class FieldTable;
class PhysicsWorld;

// Base of the shapes the ray tests and contacts see, on their object's layer and following
// its transform. Only live colliders that are enabled, on objects active in the hierarchy, take
// part; turning one off or on (SetEnabled, SetActive) counts from the next test.
class Collider : public Component {
  public:
    bool isTrigger = false;
    glm::vec3 center{0, 0, 0};  // in the object's space

    // On creation, active or not: joins the engine's physics world.
    void Awake() override;
    // When destroyed: leaves the world (rays stopped seeing it at the destroy request).
    void OnDestroy() override;

    // Chains from every shape's table: isTrigger, center.
    static const FieldTable& Fields();

  protected:
    PhysicsWorld* world_ = nullptr;
};

}  // namespace longshot
