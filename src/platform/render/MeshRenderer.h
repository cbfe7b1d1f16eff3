#pragma once

#include <span>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace longshot {

class FieldTable;

enum class PrimitiveShape { Box, Sphere, Capsule, Plane };
// "Box", "Sphere", … in templates and the driver.
std::span<const std::string_view> EnumNames(PrimitiveShape);

// A solid drawn in its object's space: a box (buildings, props), sphere, capsule or flat plane,
// `size` across centred on `center`, in one material.
class MeshRenderer : public Component {
  public:
    static constexpr std::string_view kTypeName = "MeshRenderer";

    PrimitiveShape shape = PrimitiveShape::Box;
    glm::vec3 size{1, 1, 1};
    glm::vec3 center{0, 0, 0};
    Material material;

    static const FieldTable& Fields();
};

}  // namespace longshot
