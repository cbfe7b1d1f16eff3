#pragma once

#include <string>

#include "core/Enums.h"
#include "platform/reflect/FieldTable.h"

namespace longshot {

// Who a weapon is, what it costs and its stats before upgrades, as the catalogue spells them.
struct BaseWeapon {
    std::string Name;  // unique in the catalogue; also keys the saved progress
    int ID = 0;
    int PriceCash = 0;
    int PriceDiamond = 0;
    // Kept as the catalogue says; both prices are always offered.
    Enums::CoinType PriceType = Enums::CoinType::Gold;
    int BaseDamage = 0;
    int BaseRange = 0;      // feet
    int BaseStability = 0;  // percent
    int BaseMaxZoom = 0;
    int BaseClipSize = 0;
    float BaseReloadTime = 0;  // seconds
    bool Purchased = false;

    static const FieldTable& Fields();
};

}  // namespace longshot
