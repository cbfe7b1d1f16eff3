#pragma once

#include <glm/vec2.hpp>

namespace longshot {

// A screen rectangle in pixels from the bottom-left; min is inclusive, max exclusive.
struct UiRect {
    glm::vec2 min{0, 0};
    glm::vec2 max{0, 0};

    glm::vec2 size() const { return max - min; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }
};

}  // namespace longshot
