#pragma once

#include <string>

#include "app/ShotAim.h"
#include "platform/Result.h"

namespace longshot {

class DriverContext;

// The fire control as a player presses it, and what the shot did, read from the shot's own
// state and the figures (never cast again).
class FireControl {
  public:
    static constexpr const char* kButton = "FireBtn";

    struct Outcome {
        bool fired = false;
        std::string refusal;  // why not, when not fired
        std::string struck;   // the figure harmed; empty on a miss
        ShotAim::Part part = ShotAim::Part::Body;
        bool killed = false;
        int health = 0;  // the struck figure's, after the shot
        int bulletsLeft = 0;
        bool reloading = false;

        // "hit Target1 head, killed, bullets left 4", "miss, bullets left 3",
        // "refused: reloading, bullets left 0".
        std::string Describe() const;
    };

    // Presses the fire button, then runs one frame. Refused when there is no mission or the
    // button cannot be pressed.
    static Result<Outcome> Press(DriverContext& context);
};

}  // namespace longshot
