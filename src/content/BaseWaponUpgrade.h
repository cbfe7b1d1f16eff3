#pragma once

#include "platform/reflect/FieldTable.h"

namespace longshot {

// What one upgrade level adds to each stat of its weapon. Amounts are added unchanged, so a
// reduction is a negative amount.
struct BaseWaponUpgrade {
    int Damage = 0;
    int Range = 0;
    int Stability = 0;
    int MaxZoom = 0;
    int ClipSize = 0;
    float ReloadTime = 0;

    static const FieldTable& Fields();
};

}  // namespace longshot
