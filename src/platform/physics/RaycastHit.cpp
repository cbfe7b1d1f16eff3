/*
 * Gets the struck object through the hit's collider, passing null along.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"

namespace longshot {

GameObject* RaycastHit::gameObject() const {
    return collider != nullptr ? &collider->gameObject() : nullptr;
}

}  // namespace longshot
