#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/time/WallClock.h"
#include "support/TempDir.h"

namespace longshot {

class CoinManager;
class DiamondManager;
class Engine;
class EnergyManager;
class GameObject;
class SimulatedSecondNetwork;
class TopBarController;

namespace testing {

// A menu screen's run: the packaged manager host on manual clocks, saving into a temporary
// profile, with a second ad network whose rewarded videos are always there and always watched
// to the end. Frames are 0.1 s of real time; the wall clock moves only when a test moves it.
// Restart() ends the run and starts another on the same saved data and wall-clock time.
class MenusFixture : public ::testing::Test {
  protected:
    static constexpr double kStep = 0.1;

    MenusFixture();
    ~MenusFixture() override;

    void Restart();
    void Step(int frames = 1);
    void AdvanceWallClock(std::chrono::minutes minutes);

    // A popup from its template, at the top of the scene; fails the test when none is made.
    GameObject& Spawn(std::string_view path);
    // A top bar as the screens lay it out: the two balance labels and the energy slider.
    TopBarController& MakeTopBar();
    // Steps until the second network has a rewarded video ready.
    void WaitForVideo();
    // Waits for a rewarded video, shows it and lets its reward arrive.
    void WatchVideo();

    std::size_t Count(std::string_view name) const;
    bool Logged(std::string_view fragment) const;

    Engine& engine() { return *engine_; }
    GameObject& host() { return *host_; }
    CoinManager& coins();
    DiamondManager& diamonds();
    EnergyManager& energy();

    TempDir data;
    // Set before Restart() to read resources from elsewhere than the packaged folder.
    std::filesystem::path resources;

  private:
    void StartRun();

    LocalTime wallTime_;
    std::unique_ptr<Engine> engine_;
    GameObject* host_ = nullptr;
    SimulatedSecondNetwork* second_ = nullptr;
};

}  // namespace testing
}  // namespace longshot
