/*
 * Registers each Rigidbody with the PhysicsWorld's count on Awake and takes it off on destruction,
 * and lists the fields that can be reached by name.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/FieldTable.h"
#include "platform/scene/Engine.h"

namespace longshot {

void Rigidbody::Awake() {
    world_ = &engine().world<PhysicsWorld>();
    world_->AddBody();
}

void Rigidbody::OnDestroy() {
    // The pointer doubles as a "counted" flag: without an Awake, or on a second call, nothing is
    // subtracted, so the count stays matched to the bodies that were added.
    if (world_ != nullptr) {
        world_->RemoveBody();
        world_ = nullptr;
    }
}

const FieldTable& Rigidbody::Fields() {
    static constexpr Field fields[] = {
        MakeField<&Rigidbody::mass>("mass"),
        MakeField<&Rigidbody::isKinematic>("isKinematic"),
        MakeField<&Rigidbody::useGravity>("useGravity"),
        MakeField<&Rigidbody::freezePositionX>("freezePositionX"),
        MakeField<&Rigidbody::freezePositionY>("freezePositionY"),
        MakeField<&Rigidbody::freezePositionZ>("freezePositionZ"),
        MakeField<&Rigidbody::freezeRotationX>("freezeRotationX"),
        MakeField<&Rigidbody::freezeRotationY>("freezeRotationY"),
        MakeField<&Rigidbody::freezeRotationZ>("freezeRotationZ"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
