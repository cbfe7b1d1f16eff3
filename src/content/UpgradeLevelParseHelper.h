#pragma once

#include <string>

#include "platform/reflect/FieldTable.h"

namespace longshot {

// One weapon's record in the saved progress: who it is, the bought level of each kind and
// ownership. Its field table is the saved format, in the order written. Only Name, the levels
// and Purchased are read back; the catalogue has the last word on ID and the prices.
struct UpgradeLevelParseHelper {
    int ID = 0;
    std::string Name;
    int PriceCash = 0;
    int PriceDiamond = 0;
    int Ammo = 0;
    int Body = 0;
    int Clip = 0;
    int Grip = 0;
    int Muzzle = 0;
    int Scope = 0;
    bool Purchased = false;

    static const FieldTable& Fields();
};

}  // namespace longshot
