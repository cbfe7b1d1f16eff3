/*
 * Spends coins and diamonds on the selected weapon's upgrades and on stronger weapons until it
 * finds nothing more to take. Shop repeats BuyOne, which makes one choice from the current
 * balances and carries it out: a damage upgrade first, then one for the clip, then a better
 * weapon. The balances live in the coin and diamond managers and the weapons in the weapons
 * manager, so each round sees what the last one changed.
 */
#include "app/UpgradeShopper.h"

#include <map>

#include "content/Weapon.h"
#include "content/WeaponUpgrade.h"
#include "content/WeaponsManager.h"
#include "core/Enums.h"
#include "economy/CoinManager.h"
#include "economy/DiamondManager.h"

namespace longshot {
namespace {

bool RaisesDamage(const WeaponUpgrade& row) {
    return row.Damage > 0;
}

// ReloadTime is a change to the weapon's time, so a negative value means a faster reload.
bool SpeedsTheClip(const WeaponUpgrade& row) {
    return row.ClipSize > 0 || row.ReloadTime < 0;
}

// A kind with no entry has not been upgraded yet and counts as level 0.
int LevelOf(const Weapon& weapon, Enums::Upgrade kind) {
    const auto found = weapon.UpgradeLevels.find(kind);
    return found != weapon.UpgradeLevels.end() ? found->second : 0;
}

}  // namespace

// Rows are keyed by level and only the next one counts: at level 2 it looks up row 3, even if row
// 4 is affordable. A price equal to the balance can be paid, and on equal prices the first row
// found stays.
const WeaponUpgrade* UpgradeShopper::NextUpgrade(bool (*wanted)(const WeaponUpgrade&)) const {
    const Weapon* weapon = weapons_.SelectedWeapon();
    if (weapon == nullptr) {
        return nullptr;
    }
    const WeaponUpgrade* cheapest = nullptr;
    for (const auto& [kind, rows] : weapon->WeaponUpgrades) {
        const auto next = rows.find(LevelOf(*weapon, kind) + 1);
        if (next == rows.end() || !wanted(next->second) || next->second.Price > coins_.Coin()) {
            continue;
        }
        if (cheapest == nullptr || next->second.Price < cheapest->Price) {
            cheapest = &next->second;
        }
    }
    return cheapest;
}

// Without a diamond manager no diamond price can be paid; BuyWeapon relies on this when it
// dereferences diamonds_.
bool UpgradeShopper::CanPay(const Weapon& weapon) const {
    if (weapon.PriceType == Enums::CoinType::Diamond) {
        return diamonds_ != nullptr && weapon.PriceDiamond <= diamonds_->Diamond();
    }
    return weapon.PriceCash <= coins_.Coin();
}

const Weapon* UpgradeShopper::BetterWeapon() const {
    const Weapon* selected = weapons_.SelectedWeapon();
    const Weapon* best = nullptr;
    // By the damage before upgrades: what a weapon promises once it is upgraded in turn.
    for (const Weapon& weapon : weapons_.AllWeapons) {
        const int damage = weapon.BaseDamage;
        // Strictly more damage is required, so an equal weapon is never swapped in. With 50
        // selected, 70 owned and 90 affordable, the 90 wins.
        const bool better = selected == nullptr || damage > selected->BaseDamage;
        if (better && (weapon.Purchased || CanPay(weapon)) &&
            (best == nullptr || damage > best->BaseDamage)) {
            best = &weapon;
        }
    }
    return best;
}

std::string UpgradeShopper::BuyUpgrade(const WeaponUpgrade& row) {
    const WeaponUpgrade bought = row;  // the row lives in the weapon the purchase rewrites
    // Needs a selected weapon; NextUpgrade returns a row only when there is one.
    const std::string weapon = weapons_.SelectedWeapon()->Name;
    coins_.SetCoin(coins_.Coin() - bought.Price);
    weapons_.UpgradePurchased(bought);
    return weapon + " " + std::string(NameOf(bought.Type)) + " " + std::to_string(bought.Level) +
           " for " + std::to_string(bought.Price) + " coins";
}

std::string UpgradeShopper::BuyWeapon(const Weapon& weapon) {
    const std::string name = weapon.Name;
    // An owned weapon is only equipped and costs nothing.
    if (weapon.Purchased) {
        (void)weapons_.SelectWeapon(name);
        return name + " equipped";
    }
    std::string price;
    if (weapon.PriceType == Enums::CoinType::Diamond) {
        diamonds_->SetDiamond(diamonds_->Diamond() - weapon.PriceDiamond);
        price = std::to_string(weapon.PriceDiamond) + " diamonds";
    } else {
        coins_.SetCoin(coins_.Coin() - weapon.PriceCash);
        price = std::to_string(weapon.PriceCash) + " coins";
    }
    (void)weapons_.WeaponPurchased(name);
    return name + " for " + price;
}

bool UpgradeShopper::BuyOne(std::vector<std::string>& bought) {
    // Stops after one purchase, because the balance and the weapon's rows have changed and the
    // next pick must start from them.
    for (auto* wanted : {&RaisesDamage, &SpeedsTheClip}) {
        if (const WeaponUpgrade* row = NextUpgrade(wanted)) {
            bought.push_back(BuyUpgrade(*row));
            return true;
        }
    }
    if (const Weapon* weapon = BetterWeapon()) {
        bought.push_back(BuyWeapon(*weapon));
        return true;
    }
    return false;
}

// The texts come back in the order of purchase; the list is empty if nothing was bought or
// equipped.
std::vector<std::string> UpgradeShopper::Shop() {
    std::vector<std::string> bought;
    while (BuyOne(bought)) {
    }
    return bought;
}

}  // namespace longshot
