#pragma once

#include <glm/vec3.hpp>

namespace longshot {

class Collider;
class GameObject;

// Where a ray struck a collider. The collider is valid for the frame the test ran in.
struct RaycastHit {
    glm::vec3 point{0, 0, 0};
    glm::vec3 normal{0, 0, 0};
    float distance = 0;
    Collider* collider = nullptr;

    // The collider's object, or null when nothing was struck.
    GameObject* gameObject() const;
};

}  // namespace longshot
