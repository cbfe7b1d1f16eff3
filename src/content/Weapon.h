#pragma once

#include <map>

#include "content/BaseWeapon.h"
#include "content/WeaponUpgrade.h"
#include "core/Enums.h"
#include "platform/reflect/FieldTable.h"

namespace longshot {

// A catalogue weapon with the player's bought upgrade levels. Its effective stats are never
// stored: each read sums the base value and every row of every kind up to the bought level.
struct Weapon : BaseWeapon {
    using UpgradeTable = std::map<int, WeaponUpgrade>;  // rows by level

    // Bought level per kind; 0 is none. A kind missing here counts as 0.
    std::map<Enums::Upgrade, int> UpgradeLevels;
    std::map<Enums::Upgrade, UpgradeTable> WeaponUpgrades;

    // The integer stats stop at the 32-bit limits rather than overflow; nothing else is
    // clamped, so a catalogue may drive ReloadTime to 0 or below.
    int Damage() const;
    int Range() const;
    int Stability() const;
    int MaxZoom() const;
    int ClipSize() const;
    float ReloadTime() const;

    static const FieldTable& Fields();
};

}  // namespace longshot
