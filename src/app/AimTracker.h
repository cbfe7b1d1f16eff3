#pragma once

#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "app/LookSteer.h"
#include "app/MissionRig.h"
#include "app/ShotAim.h"

namespace longshot {

class Citizen;
class Engine;

// Keeps the shot on one figure part from frame to frame through the look input: each frame it
// drags towards where the figure is, led by how far the eased view trails a figure that moves
// at the speed it was just seen moving. Shared by the driver's `aim` and the autoplay bot.
class AimTracker {
  public:
    AimTracker(const MissionRig& rig, double frameSeconds);

    // Queues this frame's drag towards the figure's part. Refused, leaving the input alone, when
    // that takes the view outside the player position's look limits.
    std::optional<std::string> Follow(Engine& engine, const Citizen& figure, ShotAim::Part part);
    // The shot's ray meets the figure's posed mesh now, close to the part's centre, so the
    // shot does not graze an edge.
    bool Strikes(const Citizen& figure, ShotAim::Part part) const;
    // Lets go of the view; the lift reaches the game in the next frame.
    void Lift(Engine& engine);
    // Forgets what was seen of the last figure, as when the aim moves to another.
    void Forget() { lastSeen_.reset(); }

  private:
    struct Sighting {
        const Citizen* figure = nullptr;
        glm::vec3 position{0, 0, 0};
        double realTime = 0;
    };
    glm::vec3 Lead(const Engine& engine, const Citizen& figure);

    MissionRig rig_;
    LookSteer steer_;
    std::optional<Sighting> lastSeen_;
};

}  // namespace longshot
