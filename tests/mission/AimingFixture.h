#pragma once

#include <gtest/gtest.h>

#include "content/Weapon.h"
#include "platform/scene/Engine.h"

namespace longshot {

class PlayScreenController;

namespace testing {

// An engine on a manual clock with the packaged weapon catalogue on a host tagged
// "MainScripts" and a play screen tagged "PlayScreenController", for the aiming components.
// Frames are 0.1 s unless a test asks for another step.
class AimingFixture : public ::testing::Test {
  protected:
    static constexpr double kStep = 0.1;

    AimingFixture();

    void Step(int frames = 1, double step = kStep);
    // The selected weapon with no upgrades bought, so its base stats are its stats.
    Weapon& weapon();
    PlayScreenController& screen() { return *screen_; }

    Engine engine;

  private:
    PlayScreenController* screen_ = nullptr;
    Weapon missing_;  // what weapon() gives, after a failure, when nothing is selected
};

}  // namespace testing
}  // namespace longshot
