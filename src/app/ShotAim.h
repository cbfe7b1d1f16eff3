#pragma once

#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/physics/Ray.h"

namespace longshot {

class Citizen;
class PlayerShooting;

// Where a shot would go and what it would strike, worked out from what the player sees: the
// aiming object and the figures' current poses. Nothing here touches colliders or input.
class ShotAim {
  public:
    enum class Part { Head, Body };
    // A direction as the look control turns: yaw right of +z, pitch down from level, degrees.
    struct Angles {
        float yaw = 0;
        float pitch = 0;
    };

    // "head" or "body".
    static std::optional<Part> PartNamed(std::string_view name);
    static std::string_view NameOf(Part part);

    // The centre of the posed head, or of the chest (the upper half of the torso), in the
    // world; the figure's feet when it has no skinned mesh.
    static glm::vec3 AimPoint(const Citizen& figure, Part part);
    // The shot's ray: from the aiming object along its forward direction.
    static Ray ShotRay(const PlayerShooting& shooting);
    // How far along the ray it first meets the figure's posed mesh; nothing on a miss or for a
    // figure without a skinned mesh.
    static std::optional<float> StrikeDistance(const Ray& ray, const Citizen& figure);
    // Which part a point on the figure is: a head above 1.65 units over the feet.
    static Part PartAt(const Citizen& figure, glm::vec3 worldPoint);

    static Angles AnglesOf(glm::vec3 direction);
};

}  // namespace longshot
