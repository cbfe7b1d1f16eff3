#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/ShotAim.h"

namespace longshot {

class Input;
class PlayerLook;
class PlayerShooting;

// Turns the sniper's view the way a player does: one finger that lands right of the zoom strip
// and is dragged by the pixels the look control turns into the wanted angle, at the current
// zoom and frame time. Call Steer once before each frame; the drag takes effect in that frame.
class LookSteer {
  public:
    // A finger number no front end hands out, so the driver's own touches stay apart.
    static constexpr int kFinger = 9;

    // `frameSeconds` is the real time of one frame, as the look control will see it.
    LookSteer(PlayerLook& look, const PlayerShooting& shooting, double frameSeconds)
        : look_(look), shooting_(shooting), frameSeconds_(frameSeconds) {}

    // The look control's target yaw and pitch that would put the shot on `point`; they ignore
    // the look limits.
    ShotAim::Angles TargetFor(glm::vec3 point) const;
    // Why those angles lie outside the player position's limits, or nothing when inside.
    std::optional<std::string> OutsideLimits(ShotAim::Angles target) const;
    // Queues this frame's part of the drag towards the target angles. A finger goes down first
    // (that frame turns nothing); one that reaches the edge of its room lifts, to land again,
    // and so does one that has had nothing to do for a few frames.
    void Steer(Input& input, ShotAim::Angles target);
    // Lifts the finger, if it is down; the lift reaches the game in the next frame.
    void Lift(Input& input);

  private:
    glm::vec2 PixelsFor(ShotAim::Angles turn) const;
    float Zoom() const;

    PlayerLook& look_;
    const PlayerShooting& shooting_;
    double frameSeconds_;
    std::optional<glm::vec2> finger_;
    int stillFrames_ = 0;
};

}  // namespace longshot
