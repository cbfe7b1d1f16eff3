#pragma once

#include <string_view>

#include <glm/vec4.hpp>

#include "platform/scene/Component.h"

namespace longshot {

class FieldTable;

// Draws a coloured outline around its object's meshes while enabled.
class OutlineEffect : public Component {
  public:
    static constexpr std::string_view kTypeName = "OutlineEffect";

    glm::vec4 color{1, 0.2f, 0.1f, 1};
    float width = 2;  // pixels

    static const FieldTable& Fields();
};

}  // namespace longshot
