/*
 * Ties a collider's life to the physics world: Awake registers it and keeps the pointer through
 * which OnDestroy takes it out again.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/FieldTable.h"
#include "platform/scene/Engine.h"

namespace longshot {

void Collider::Awake() {
    world_ = &engine().world<PhysicsWorld>();
    world_->Add(*this);
}

void Collider::OnDestroy() {
    // Still null when Awake never ran: nothing to leave.
    if (world_ != nullptr) {
        world_->Remove(*this);
        world_ = nullptr;
    }
}

const FieldTable& Collider::Fields() {
    static constexpr Field fields[] = {
        MakeField<&Collider::isTrigger>("isTrigger"),
        MakeField<&Collider::center>("center"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
