#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"

namespace longshot {

class BoxCollider : public Collider {
  public:
    static constexpr std::string_view kTypeName = "BoxCollider";

    glm::vec3 size{1, 1, 1};  // in the object's space, scaled with it

    static const FieldTable& Fields();
};

}  // namespace longshot
