#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace longshot {

class FieldTable;

// Level geometry for the navmesh: a box `size` across, centred on `center` in the object's
// space. Walkable boxes are ground (streets, squares, rooftops: their tops are walked on);
// the others are obstacles the paths go around (buildings, props).
class NavMeshSource : public Component {
  public:
    static constexpr std::string_view kTypeName = "NavMeshSource";

    bool walkable = false;
    glm::vec3 size{1, 1, 1};
    glm::vec3 center{0, 0, 0};

    static const FieldTable& Fields();
};

}  // namespace longshot
