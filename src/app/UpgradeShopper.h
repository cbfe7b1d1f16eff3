#pragma once

#include <string>
#include <vector>

namespace longshot {

class CoinManager;
class DiamondManager;
class WeaponsManager;
struct Weapon;
struct WeaponUpgrade;

// The autoplay bot's fixed way of spending its balance before a mission, through the same
// manager operations the weapons and upgrade screens use: the next level of upgrades that raise
// Damage on the selected weapon first, then those that enlarge the clip or shorten the reload,
// then a weapon with more damage before upgrades, bought and equipped, as soon as each is
// affordable.
class UpgradeShopper {
  public:
    UpgradeShopper(WeaponsManager& weapons, CoinManager& coins, DiamondManager* diamonds)
        : weapons_(weapons), coins_(coins), diamonds_(diamonds) {}

    // Buys until nothing more is affordable; one line per purchase ("AWM Muzzle 1 for 150
    // coins").
    std::vector<std::string> Shop();

  private:
    // The next affordable level that passes `wanted`, on the selected weapon.
    const WeaponUpgrade* NextUpgrade(bool (*wanted)(const WeaponUpgrade&)) const;
    const Weapon* BetterWeapon() const;
    bool CanPay(const Weapon& weapon) const;
    std::string BuyUpgrade(const WeaponUpgrade& row);
    std::string BuyWeapon(const Weapon& weapon);
    bool BuyOne(std::vector<std::string>& bought);

    WeaponsManager& weapons_;
    CoinManager& coins_;
    DiamondManager* diamonds_;
};

}  // namespace longshot
