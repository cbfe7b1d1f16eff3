#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "support/GameFixture.h"

namespace longshot {

class Button;
class EnergyManager;
class GameObject;
class LevelsManager;
class MissionScreenController;
class Text;

namespace testing {

// The packaged "MissionScreen" scene on manual clocks, its manager host made by the scene's
// initializer; "Loading" and "WeaponScreen" are empty stand-ins. Frames are 1/60 s.
class MissionScreenFixture : public GameFixture {
  protected:
    MissionScreenFixture();

    // Loads the screen and runs its first frame.
    void Open();
    // Frames until the map slide is over (false if it never ends).
    bool SettleMaps();

    MissionScreenController& screen();
    LevelsManager& levels();
    EnergyManager& energy();
    GameObject& Named(std::string_view name);
    Text& TextOf(std::string_view name);
    Button& ButtonOf(std::string_view name);
    bool Shown(std::string_view name);
    void SetWeaponDamage(int damage);
    // Marks a mission completed as a won mission would.
    void Complete(int cityId, int groupId, int missionId);
    std::size_t EventsLogged();
    bool EventLogged(std::string_view name);
    // Objects named `name` that exist, shown or not.
    std::size_t CountNamed(std::string_view name);
};

}  // namespace testing
}  // namespace longshot
