#pragma once

#include <string_view>

#include "platform/scene/Component.h"

namespace longshot {

class FieldTable;
class PhysicsWorld;

// Marks its object's colliders as a body that reports contacts: two colliders report
// OnCollisionEnter (OnTriggerEnter/Exit when either is a trigger) to both objects' components
// when they start touching, if at least one of them is on an object with a Rigidbody (or below
// one). Bodies are kinematic: the game moves them; mass and freezes are data for the scene
// helpers.
class Rigidbody : public Component {
  public:
    static constexpr std::string_view kTypeName = "Rigidbody";

    float mass = 1;
    bool isKinematic = true;
    bool useGravity = false;
    bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;

    // Right after creation and when destroyed: the world counts bodies, so a scene without
    // any skips the contact pass.
    void Awake() override;
    void OnDestroy() override;

    static const FieldTable& Fields();

  private:
    PhysicsWorld* world_ = nullptr;
};

}  // namespace longshot
