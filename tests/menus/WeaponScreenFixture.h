#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/TempDir.h"

namespace longshot {

class Button;
class CoinManager;
class DiamondManager;
class Engine;
class GameObject;
class ScreenManager;
class Slider;
class Text;
class UpgradeMenuControler;
class WeaponListController;
class WeaponStatHudController;
class WeaponsManager;
class WeaponsScreenController;

namespace testing {

// The packaged weapons screen on manual clocks over a small catalogue: "AWM" (owned,
// equipped, reload 3.5 s), "Halden-SR" (owned) and "Quillon-7" (for 500 coins or 40
// diamonds). Every weapon has levels 1–3 of each kind, priced 100, 200 and 300, each row
// adding one thing: Muzzle 10 damage and 0.3 s off the reload, Ammo 0.2 s onto the reload,
// Body 100 range, Grip 10 stability, Scope 2 zoom, Clip 1 round.
// The host carries the managers the screen needs; the store and settings popups are empty
// objects. Frames are 0.1 s.
class WeaponScreenFixture : public ::testing::Test {
  protected:
    static constexpr double kStep = 0.1;

    WeaponScreenFixture();
    ~WeaponScreenFixture() override;

    void Step(int frames = 1);
    // Presses the named button (anywhere in the scene, shown or not) as a click would.
    void Press(const std::string& name);
    GameObject& Object(const std::string& name) const;
    bool Shown(const std::string& name) const;
    std::string TextOf(const std::string& path) const;
    Button& ButtonNamed(const std::string& name) const;
    Slider& SliderNamed(const std::string& name) const;
    // The preview model now shown, or null.
    GameObject* Preview() const;
    bool Logged(const std::string& fragment) const;
    int Popups(const std::string& name) const;

    Engine& engine() { return *engine_; }
    WeaponsScreenController& screen() const;
    WeaponListController& list() const;
    WeaponStatHudController& stats() const;
    UpgradeMenuControler& upgrades() const;
    WeaponsManager& weapons() const;
    CoinManager& coins() const;
    DiamondManager& diamonds() const;
    ScreenManager& screens() const;

    TempDir resources;

  private:
    std::unique_ptr<Engine> engine_;
    GameObject* host_ = nullptr;
};

}  // namespace testing
}  // namespace longshot
