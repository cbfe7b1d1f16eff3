/*
 * Turns the selected weapon's stability into a swaying local rotation of the object it sits on.
 * Start reads the stability once, so a weapon selected later does not change a sway already
 * running. Update then asks Divisor each frame how far to damp two sine waves, and writes the
 * angles to the transform.
 */
#include "aiming/WeaponStability.h"

#include <cmath>
#include <string>

#include "content/WeaponsManager.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldTable.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

namespace longshot {

// With no manager or no selected weapon, stabilityFactor keeps the value it had, and Divisor
// settles what that means.
void WeaponStability::Start() {
    const WeaponsManager* weapons = WeaponsManager::Instance();
    const Weapon* weapon = weapons != nullptr ? weapons->SelectedWeapon() : nullptr;
    if (weapon == nullptr) {
        log().Warning("WeaponStability on \"" + gameObject().name() +
                      "\": no selected weapon; sways as the least stable one");
        return;
    }
    stabilityFactor = weapon->Stability();
}

// Integer division drops the remainder: a stability of 70 gives 3, so 79 sways exactly as 70 does.
int WeaponStability::Divisor() {
    const int divisor = stabilityFactor / kStabilityStep;
    if (divisor >= 1) {
        return divisor;
    }
    // The catalogue gives every weapon at least 20; below that the sway would divide by 0.
    if (!lowStabilityWarned_) {
        lowStabilityWarned_ = true;
        log().Warning("WeaponStability on \"" + gameObject().name() + "\": stabilityFactor " +
                      std::to_string(stabilityFactor) + " is below " +
                      std::to_string(kStabilityStep) + "; sways as at " +
                      std::to_string(kStabilityStep));
    }
    return 1;
}

// The angles are computed afresh from game time and not accumulated, so the frame rate cannot make
// them drift. At rates 2 and 1.3 the two waves come back into step only after 20π, about 63
// seconds.
void WeaponStability::Update() {
    const double t = engine().time().time();
    const auto d = static_cast<float>(Divisor());
    StabilityPos.x = static_cast<float>(std::sin(2 * t)) / d;
    StabilityPos.y = 0.5f * static_cast<float>(std::sin(1.3 * t)) / d;
    transform().SetLocalEulerAngles(StabilityPos);
}

const FieldTable& WeaponStability::Fields() {
    // The warning flag is left out of the table, being run-time state and not a setting.
    static constexpr Field fields[] = {
        MakeField<&WeaponStability::StabilityPos>("StabilityPos"),
        MakeField<&WeaponStability::stabilityFactor>("stabilityFactor"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
