/*
 * Converts between an object's stored local values and world values, which are worked out by
 * recursion up the parent chain, so a world read costs more the deeper the object sits. World
 * setters go the other way: they express the given value in the parent's space and store only
 * that. Points pass through the full matrix, directions through the rotation alone.
 */
#include "platform/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/math/Rotation.h"
#include "platform/reflect/FieldTable.h"
#include "platform/scene/GameObject.h"

namespace longshot {
namespace {

// Null for an object without a parent, whose local and world values coincide.
const Transform* ParentTransform(const GameObject& object) {
    return object.parent() != nullptr ? &object.parent()->transform() : nullptr;
}

}  // namespace

void Transform::SetLocalRotation(glm::quat rotation) {
    // mat4_cast yields a pure rotation only for a unit quaternion, so the length is taken out
    // before storing.
    localRotation_ = glm::normalize(rotation);
}

glm::vec3 Transform::localEulerAngles() const {
    return EulerFromQuaternion(localRotation_);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    localRotation_ = QuaternionFromEuler(degrees);
}

glm::vec3 Transform::position() const {
    const Transform* parent = ParentTransform(owner_);
    return parent != nullptr ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(glm::vec3 position) {
    const Transform* parent = ParentTransform(owner_);
    // Needs a parent matrix that can be inverted, so no scale up the chain may be zero on any
    // axis.
    localPosition_ = parent != nullptr ? parent->InverseTransformPoint(position) : position;
}

glm::quat Transform::rotation() const {
    const Transform* parent = ParentTransform(owner_);
    return parent != nullptr ? parent->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(glm::quat rotation) {
    const Transform* parent = ParentTransform(owner_);
    const glm::quat world = glm::normalize(rotation);
    // Solves parent * local = world for local. With the parent turned 90 degrees about y and a
    // wanted world turn of 120 about y, a turn of 30 is stored.
    localRotation_ =
        parent != nullptr ? glm::normalize(glm::inverse(parent->rotation()) * world) : world;
}

glm::vec3 Transform::eulerAngles() const {
    return EulerFromQuaternion(rotation());
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(QuaternionFromEuler(degrees));
}

glm::vec3 Transform::lossyScale() const {
    const Transform* parent = ParentTransform(owner_);
    return parent != nullptr ? parent->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::forward() const {
    return Forward(rotation());
}
glm::vec3 Transform::right() const {
    return Right(rotation());
}
glm::vec3 Transform::up() const {
    return Up(rotation());
}

glm::mat4 Transform::localToWorld() const {
    // The product acts from right to left: scale, rotate, move, then the parent's matrix. Without
    // rotation, scale 2 and position (5, 0, 0) take the local point (1, 0, 0) to (7, 0, 0).
    glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1), localScale_);
    const Transform* parent = ParentTransform(owner_);
    return parent != nullptr ? parent->localToWorld() * local : local;
}

glm::mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1));
}

glm::vec3 Transform::TransformDirection(glm::vec3 local) const {
    // Leaves out position and scale, so a vector keeps its length.
    return rotation() * local;
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::Rotate(glm::vec3 degrees) {
    // Multiplying on the right makes the turn act in the object's own frame; on the left it would
    // act about the parent's axes.
    localRotation_ = glm::normalize(localRotation_ * QuaternionFromEuler(degrees));
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    SetRotation(LookRotation(target - position(), worldUp));
}

const FieldTable& Transform::Fields() {
    // Entries go through the accessors, so a world position written by name is converted to parent
    // space like any other.
    static constexpr Field fields[] = {
        MakeProperty<&Transform::localPosition, &Transform::SetLocalPosition>("localPosition"),
        MakeProperty<&Transform::localEulerAngles, &Transform::SetLocalEulerAngles>(
            "localEulerAngles"),
        MakeProperty<&Transform::localScale, &Transform::SetLocalScale>("localScale"),
        MakeProperty<&Transform::position, &Transform::SetPosition>("position"),
        MakeProperty<&Transform::eulerAngles, &Transform::SetEulerAngles>("eulerAngles"),
        MakeReadOnly<&Transform::forward>("forward"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
