#pragma once

#include "content/BaseWaponUpgrade.h"
#include "core/Enums.h"
#include "platform/reflect/FieldTable.h"

namespace longshot {

// One row of a weapon's upgrade table: the level of one kind, its price and what it adds.
struct WeaponUpgrade : BaseWaponUpgrade {
    Enums::Upgrade Type = Enums::Upgrade::Muzzle;
    // Levels of one kind run 1, 2, 3, … without gaps.
    int Level = 0;
    int Price = 0;  // coins

    static const FieldTable& Fields();
};

}  // namespace longshot
