/*
 * Declares a sphere-shaped collider whose only field beyond the shared ones is its radius.
 */
#pragma once

#include <string_view>

#include "platform/physics/Collider.h"

namespace longshot {

class SphereCollider : public Collider {
  public:
    static constexpr std::string_view kTypeName = "SphereCollider";

    float radius = 0.5f;

    static const FieldTable& Fields();
};

}  // namespace longshot
