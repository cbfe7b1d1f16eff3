/*
 * Gives aiming tests an engine with just a weapon manager and a play screen, and moves it one
 * frame at a time on a manual clock.
 */
#include "mission/AimingFixture.h"

#include "content/WeaponsManager.h"
#include "mission/PlayScreenController.h"
#include "platform/time/ManualRealClock.h"

namespace longshot::testing {

AimingFixture::AimingFixture() {
    GameObject& host = engine.CreateObject("MainParent");
    host.SetTag("MainScripts");
    host.AddComponent<WeaponsManager>();
    GameObject& screen = engine.CreateObject("PlayScreenController");
    screen.SetTag("PlayScreenController");
    screen_ = &screen.AddComponent<PlayScreenController>();
}

void AimingFixture::Step(int frames, double step) {
    for (int i = 0; i < frames; ++i) {
        static_cast<ManualRealClock&>(engine.realClock()).Advance(step);
        engine.Frame();
    }
}

Weapon& AimingFixture::weapon() {
    WeaponsManager* weapons = WeaponsManager::Instance();
    Weapon* selected = weapons != nullptr ? weapons->SelectedWeapon() : nullptr;
    // A missing selection fails the test but still returns a valid object, so the caller's
    // reference can be used.
    if (selected == nullptr) {
        ADD_FAILURE() << "no selected weapon";
        return missing_;
    }
    // This clears the manager's own weapon, not a copy.
    selected->UpgradeLevels.clear();
    return *selected;
}

}  // namespace longshot::testing
