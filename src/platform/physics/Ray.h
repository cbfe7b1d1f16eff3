#pragma once

#include <glm/vec3.hpp>

namespace longshot {

// A half-line from `origin` along `direction` (normalised by the ray tests).
struct Ray {
    glm::vec3 origin{0, 0, 0};
    glm::vec3 direction{0, 0, 1};
};

}  // namespace longshot
