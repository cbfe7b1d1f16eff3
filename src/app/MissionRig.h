#pragma once

#include "platform/Result.h"

namespace longshot {

class Engine;
class PlayScreenController;
class PlayerLook;
class PlayerShooting;

// The parts of the mission scene that aiming and firing go through, found once.
struct MissionRig {
    PlayerLook* look = nullptr;
    PlayerShooting* shooting = nullptr;
    PlayScreenController* screen = nullptr;

    // Refused, naming what is missing, outside a mission scene.
    static Result<MissionRig> Find(const Engine& engine);
};

}  // namespace longshot
