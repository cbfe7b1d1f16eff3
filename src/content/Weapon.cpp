/*
 * Works out a weapon's stats from its base values and the upgrade rows bought so far. The stat
 * methods share EffectiveStat and keep no result, so a changed level shows at the next call.
 */
#include "content/Weapon.h"

#include "economy/SaturatingAdd.h"

namespace longshot {
namespace {

// The two overloads let EffectiveStat serve both types: whole numbers go through SaturatingAdd,
// floats are added plainly.
int AddAmount(int sum, int amount) {
    return SaturatingAdd(sum, amount);
}

float AddAmount(float sum, float amount) {
    return sum + amount;
}

// A kind with no entry counts as level 0.
int BoughtLevel(const Weapon& weapon, Enums::Upgrade kind) {
    const auto found = weapon.UpgradeLevels.find(kind);
    return found != weapon.UpgradeLevels.end() ? found->second : 0;
}

// Levels are cumulative: every row up to the bought level of its kind counts, rows numbered 0
// or below included.
template <typename T>
T EffectiveStat(const Weapon& weapon, T base, T BaseWaponUpgrade::*amount) {
    // With base 10, rows of levels 1, 2 and 3 adding 2, 3 and 5, and level 2 bought, the sum is 10
    // + 2 + 3 = 15.
    T sum = base;
    for (const auto& [kind, rows] : weapon.WeaponUpgrades) {
        const int bought = BoughtLevel(weapon, kind);
        for (const auto& [level, row] : rows) {
            // The row's own Level decides, not the key it is filed under.
            if (row.Level <= bought) {
                sum = AddAmount(sum, row.*amount);
            }
        }
    }
    return sum;
}

}  // namespace

int Weapon::Damage() const {
    return EffectiveStat(*this, BaseDamage, &BaseWaponUpgrade::Damage);
}

int Weapon::Range() const {
    return EffectiveStat(*this, BaseRange, &BaseWaponUpgrade::Range);
}

int Weapon::Stability() const {
    return EffectiveStat(*this, BaseStability, &BaseWaponUpgrade::Stability);
}

int Weapon::MaxZoom() const {
    return EffectiveStat(*this, BaseMaxZoom, &BaseWaponUpgrade::MaxZoom);
}

int Weapon::ClipSize() const {
    return EffectiveStat(*this, BaseClipSize, &BaseWaponUpgrade::ClipSize);
}

float Weapon::ReloadTime() const {
    return EffectiveStat(*this, BaseReloadTime, &BaseWaponUpgrade::ReloadTime);
}

const FieldTable& Weapon::Fields() {
    static constexpr Field fields[] = {
        MakeField<&Weapon::UpgradeLevels>("UpgradeLevels"),
        MakeField<&Weapon::WeaponUpgrades>("WeaponUpgrades"),
        MakeReadOnly<&Weapon::Damage>("Damage"),
        MakeReadOnly<&Weapon::Range>("Range"),
        MakeReadOnly<&Weapon::Stability>("Stability"),
        MakeReadOnly<&Weapon::MaxZoom>("MaxZoom"),
        MakeReadOnly<&Weapon::ClipSize>("ClipSize"),
        MakeReadOnly<&Weapon::ReloadTime>("ReloadTime"),
    };
    // The second argument brings in the field table of BaseWeapon.
    static const FieldTable table{fields, &BaseWeapon::Fields};
    return table;
}

}  // namespace longshot
