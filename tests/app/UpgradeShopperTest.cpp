/*
 * Runs the shopper against a small catalogue with real weapon, coin and diamond managers, and
 * checks the list of purchases it reports, the coins left and the weapon selected. Each run goes
 * through Launch, which clears the saved purchases and builds new managers; the balances are set
 * after that and Shop is called last. The prices are chosen so that one more step of the buying
 * order becomes affordable from case to case.
 */
#include "app/UpgradeShopper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/WeaponsManager.h"
#include "economy/CoinManager.h"
#include "economy/DiamondManager.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace longshot {
namespace {

using ::testing::ElementsAreArray;

// "AWM" owned, with two Damage rows, a Clip row and a Scope row that helps nothing the bot
// wants; "Larkspur" for coins with more damage; "Owlet" for diamonds with more still.
constexpr const char* kCatalogue = R"({"Weapons": [
  {"Name": "AWM", "ID": 0, "BaseDamage": 50, "BaseClipSize": 5, "BaseReloadTime": 3,
   "Purchased": true,
   "Upgrades": [
     {"Type": 0, "Level": 1, "Price": 100, "Damage": 10},
     {"Type": 0, "Level": 2, "Price": 200, "Damage": 10},
     {"Type": 5, "Level": 1, "Price": 50, "ClipSize": 1, "ReloadTime": -0.1},
     {"Type": 4, "Level": 1, "Price": 10, "MaxZoom": 1}]},
  {"Name": "Larkspur", "ID": 1, "PriceCash": 300, "BaseDamage": 80, "Purchased": false},
  {"Name": "Owlet", "ID": 2, "PriceDiamond": 60, "PriceType": 1, "BaseDamage": 95,
   "Purchased": false}
]})";

class UpgradeShopperTest : public testing::GameFixture {
  protected:
    UpgradeShopperTest() {
        // The catalogue has to be on disk before Launch points the resource root at it and adds
        // the managers.
        content.Write("weapons.json", kCatalogue);
        Launch();
    }

    // A fresh run with nothing bought yet, the managers on their host.
    void Launch() {
        Restart();
        for (const char* key : {"UserUpgrades", "SelectedWeaponName", "UserCoin"}) {
            prefs().DeleteKey(key);
        }
        engine().resources().SetRoot(content.path());
        GameObject& host = engine().CreateObject("MainParent");
        host.SetTag("MainScripts");
        weapons = &host.AddComponent<WeaponsManager>();
        coins = &host.AddComponent<CoinManager>();
        diamonds = &host.AddComponent<DiamondManager>();
    }

    testing::TempDir content;
    // These point at the components of the latest Launch, so a copy taken before a relaunch must
    // not be used after it.
    WeaponsManager* weapons = nullptr;
    CoinManager* coins = nullptr;
    DiamondManager* diamonds = nullptr;
};

TEST_F(UpgradeShopperTest, DamageFirstThenTheClipThenABetterWeapon) {
    struct Case {
        int coins;
        int diamonds;
        std::vector<std::string> bought;
        int coinsLeft;
        std::string selected;
    };
    // With 400 coins the three AWM rows cost 100 + 200 + 50 = 350, and the 50 left would still pay
    // for the Scope row at 10, which stays unbought. With 700 the same 350 and Larkspur's 300
    // leave 50.
    const Case cases[] = {
        {0, 0, {}, 0, "AWM"},
        {40, 0, {}, 40, "AWM"},  // the cheap Scope row raises nothing the bot wants
        {100, 0, {"AWM Muzzle 1 for 100 coins"}, 0, "AWM"},
        {400,
         0,
         {"AWM Muzzle 1 for 100 coins", "AWM Muzzle 2 for 200 coins", "AWM Clip 1 for 50 coins"},
         50,
         "AWM"},
        {700,
         0,
         {"AWM Muzzle 1 for 100 coins", "AWM Muzzle 2 for 200 coins", "AWM Clip 1 for 50 coins",
          "Larkspur for 300 coins"},
         50,
         "Larkspur"},
        {0, 60, {"Owlet for 60 diamonds"}, 0, "Owlet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.coins << " coins, " << c.diamonds << " diamonds");
        // Purchases are saved, so without a relaunch a case would start with what the one before
        // it bought.
        Launch();
        coins->SetCoin(c.coins);
        diamonds->SetDiamond(c.diamonds);
        // The match covers order and length too, so an extra purchase or a Clip bought before a
        // Muzzle fails.
        EXPECT_THAT(UpgradeShopper(*weapons, *coins, diamonds).Shop(), ElementsAreArray(c.bought));
        EXPECT_EQ(coins->Coin(), c.coinsLeft);
        ASSERT_NE(weapons->SelectedWeapon(), nullptr);
        EXPECT_EQ(weapons->SelectedWeapon()->Name, c.selected);
        // Launch deleted this key, so even the cases that buy nothing need the name to have been
        // written again.
        EXPECT_EQ(prefs().GetString("SelectedWeaponName"), c.selected) << "saved as a purchase is";
    }
}

TEST_F(UpgradeShopperTest, AnOwnedBetterWeaponIsEquippedForNothing) {
    ASSERT_TRUE(weapons->WeaponPurchased("Larkspur"));
    // AWM is selected last, so that the weaker weapon is in hand when Shop runs.
    ASSERT_TRUE(weapons->SelectWeapon("AWM"));
    // With no coins Larkspur's price of 300 cannot be paid, so the change of weapon must rest on
    // its being owned already.
    coins->SetCoin(0);
    EXPECT_THAT(UpgradeShopper(*weapons, *coins, diamonds).Shop(),
                ElementsAreArray({"Larkspur equipped"}));
    EXPECT_EQ(weapons->SelectedWeapon()->Name, "Larkspur");
}

}  // namespace
}  // namespace longshot
