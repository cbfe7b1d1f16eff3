#pragma once

#include "platform/reflect/FieldTable.h"

namespace longshot {

// One weapon's saved progress as read back: the bought level of each kind and ownership.
struct UpgradeLevelParseHelper {
    int Ammo = 0;
    int Muzzle = 0;
    int Body = 0;
    int Grip = 0;
    int Scope = 0;
    int Clip = 0;
    bool Purchased = false;

    static const FieldTable& Fields();
};

}  // namespace longshot
