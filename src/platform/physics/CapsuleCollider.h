#pragma once

#include <string_view>

#include "platform/physics/Collider.h"

namespace longshot {

// Upright along the object's y axis unless `direction` says 0 (x) or 2 (z); `height` counts
// the end caps.
class CapsuleCollider : public Collider {
  public:
    static constexpr std::string_view kTypeName = "CapsuleCollider";

    float radius = 0.5f;
    float height = 2;
    int direction = 1;

    static const FieldTable& Fields();
};

}  // namespace longshot
