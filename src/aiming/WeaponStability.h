#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace longshot {

class FieldTable;

// Sways the weapon view in a slow figure of two sine waves on game time, so the sway stops
// while the game is frozen. The sway shrinks as the selected weapon's stability grows: at most
// 1/d degrees up and down and 0.5/d sideways, d being the stability in whole twenties.
class WeaponStability : public Component {
  public:
    static constexpr std::string_view kTypeName = "WeaponStability";
    static constexpr int kStabilityStep = 20;

    glm::vec3 StabilityPos{0, 0, 0};  // degrees; x and y are the sway, z keeps its value
    int stabilityFactor = 0;          // the selected weapon's Stability, read at start

    // Once before the first frame: the selected weapon's stability.
    void Start() override;
    // Every frame: the sway angles and the object's local orientation from them.
    void Update() override;

    // stabilityFactor in whole twenties; 1 for a stability below 20 (logged once).
    int Divisor();

    static const FieldTable& Fields();

  private:
    bool lowStabilityWarned_ = false;
};

}  // namespace longshot
