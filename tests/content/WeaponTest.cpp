/*
 * Checks how a weapon's effective stats follow from its base values, its upgrade rows and the
 * level bought for each kind, and how weapons and rows are read from JSON. The stat tests build a
 * weapon in memory through the helpers, set UpgradeLevels by hand and then call the getters.
 * Several tests change a level between two calls and expect a new sum, so a getter has to work
 * from the current levels. The last test bypasses the helpers and looks only at fields filled by
 * RecordFromJson.
 */
#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <string>

#include "content/Weapon.h"
#include "content/WeaponUpgrade.h"
#include "core/Enums.h"
#include "platform/json/RecordFromJson.h"

namespace longshot {
namespace {

using Kind = Enums::Upgrade;

WeaponUpgrade Row(Kind kind, int level, BaseWaponUpgrade amounts) {
    WeaponUpgrade row;
    // Assigns the base part alone, so the kind and level still have to be set on the row itself.
    static_cast<BaseWaponUpgrade&>(row) = amounts;
    row.Type = kind;
    row.Level = level;
    return row;
}

// The amounts left unset must default to zero, because tests using this helper expect the other
// stats to stay at their base.
BaseWaponUpgrade DamageOf(int amount) {
    BaseWaponUpgrade amounts;
    amounts.Damage = amount;
    return amounts;
}

Weapon WithRows(std::initializer_list<WeaponUpgrade> rows) {
    Weapon weapon;
    weapon.BaseDamage = 100;
    weapon.BaseRange = 900;
    weapon.BaseStability = 30;
    weapon.BaseMaxZoom = 4;
    weapon.BaseClipSize = 5;
    weapon.BaseReloadTime = 3;
    for (const WeaponUpgrade& row : rows) {
        // Rows are keyed by kind and then level, so a second row with the same pair would replace
        // the first.
        weapon.WeaponUpgrades[row.Type][row.Level] = row;
    }
    for (const Kind kind :
         {Kind::Muzzle, Kind::Ammo, Kind::Body, Kind::Grip, Kind::Scope, Kind::Clip}) {
        // With each kind at level 0, a row numbered 1 or higher has no effect until the test
        // raises its kind.
        weapon.UpgradeLevels[kind] = 0;
    }
    return weapon;
}

TEST(WeaponTest, BoughtLevelsAddUpCumulatively) {
    Weapon weapon =
        WithRows({Row(Kind::Muzzle, 1, DamageOf(10)), Row(Kind::Muzzle, 2, DamageOf(15)),
                  Row(Kind::Muzzle, 3, DamageOf(20)), Row(Kind::Ammo, 1, DamageOf(5))});
    // Level 2 takes in rows 1 and 2 but not row 3: 100 + 10 + 15 = 125.
    weapon.UpgradeLevels[Kind::Muzzle] = 2;
    EXPECT_EQ(weapon.Damage(), 125);

    weapon.UpgradeLevels[Kind::Ammo] = 1;
    EXPECT_EQ(weapon.Damage(), 130);
}

TEST(WeaponTest, EachStatSumsItsOwnAmount) {
    BaseWaponUpgrade amounts;
    // Each amount has its own magnitude, so a getter that summed the wrong member would miss its
    // expected value.
    amounts.Damage = 1;
    amounts.Range = 20;
    amounts.Stability = 300;
    amounts.MaxZoom = 4000;
    amounts.ClipSize = 50000;
    amounts.ReloadTime = -0.5f;
    Weapon weapon = WithRows({Row(Kind::Grip, 1, amounts)});
    weapon.UpgradeLevels[Kind::Grip] = 1;

    EXPECT_EQ(weapon.Damage(), 100 + 1);
    EXPECT_EQ(weapon.Range(), 900 + 20);
    EXPECT_EQ(weapon.Stability(), 30 + 300);
    EXPECT_EQ(weapon.MaxZoom(), 4 + 4000);
    EXPECT_EQ(weapon.ClipSize(), 5 + 50000);
    EXPECT_FLOAT_EQ(weapon.ReloadTime(), 2.5f);
}

TEST(WeaponTest, NothingBoughtOrNoTablesLeavesTheBaseValues) {
    BaseWaponUpgrade big{1000, 1000, 1000, 1000, 1000, -1000};
    // One weapon has rows that are not bought, the other has no rows at all; both must give the
    // plain base values.
    const Weapon untouched = WithRows({Row(Kind::Scope, 1, big), Row(Kind::Clip, 2, big)});
    const Weapon bare = WithRows({});
    for (const Weapon* weapon : {&untouched, &bare}) {
        EXPECT_EQ(weapon->Damage(), 100);
        EXPECT_EQ(weapon->Range(), 900);
        EXPECT_EQ(weapon->Stability(), 30);
        EXPECT_EQ(weapon->MaxZoom(), 4);
        EXPECT_EQ(weapon->ClipSize(), 5);
        EXPECT_FLOAT_EQ(weapon->ReloadTime(), 3);
    }
}

TEST(WeaponTest, WhichRowsCount) {
    // A row counts when its level is at most the bought level, with no lower bound: row -2 counts
    // at level 0. Levels need not be contiguous either, as row 1 alone still counts at level 3.
    const struct {
        const char* what;
        int rowLevel;
        int bought;
        int expectedDamage;
    } cases[] = {
        {"a row above the bought level", 3, 2, 100},
        {"a row at exactly the bought level", 3, 3, 140},
        {"a row below the bought level", 1, 3, 140},
        {"a row numbered 0 with nothing bought", 0, 0, 140},
        {"a row numbered below 0 with nothing bought", -2, 0, 140},
        {"a large row of a kind bought to 0", 1, 0, 100},
    };
    for (const auto& c : cases) {
        Weapon weapon = WithRows({Row(Kind::Body, c.rowLevel, DamageOf(40))});
        weapon.UpgradeLevels[Kind::Body] = c.bought;
        EXPECT_EQ(weapon.Damage(), c.expectedDamage) << c.what;
    }
}

TEST(WeaponTest, AnAmountRaisesTheStatItNamesWhateverTheKind) {
    Weapon weapon = WithRows({Row(Kind::Clip, 1, DamageOf(25))});
    // The kind only decides which bought level gates the row; the amounts decide which stat
    // changes.
    weapon.UpgradeLevels[Kind::Clip] = 1;
    EXPECT_EQ(weapon.Damage(), 125);
    EXPECT_EQ(weapon.ClipSize(), 5);
}

TEST(WeaponTest, ReloadTimeIsNotClamped) {
    BaseWaponUpgrade faster;
    faster.ReloadTime = -2;
    Weapon weapon = WithRows({Row(Kind::Clip, 1, faster), Row(Kind::Clip, 2, faster)});
    weapon.UpgradeLevels[Kind::Clip] = 1;
    EXPECT_FLOAT_EQ(weapon.ReloadTime(), 1);
    // Both rows count now, 3 - 2 - 2 = -1, so users of the reload time must expect zero or
    // negative values.
    weapon.UpgradeLevels[Kind::Clip] = 2;
    EXPECT_FLOAT_EQ(weapon.ReloadTime(), -1);
}

TEST(WeaponTest, AKindMissingFromTheBoughtLevelsCountsAsNothingBought) {
    Weapon weapon = WithRows({Row(Kind::Ammo, 1, DamageOf(5)), Row(Kind::Ammo, 0, DamageOf(7))});
    weapon.UpgradeLevels.clear();
    // The missing kind is treated as level 0, so row 0 adds its 7 and row 1 stays out.
    EXPECT_EQ(weapon.Damage(), 107);
}

TEST(WeaponTest, IntegerStatsStopAtTheLimitsInsteadOfOverflowing) {
    Weapon weapon =
        WithRows({Row(Kind::Muzzle, 1, DamageOf(INT_MAX)), Row(Kind::Ammo, 1, DamageOf(INT_MAX)),
                  Row(Kind::Body, 1, DamageOf(INT_MIN)), Row(Kind::Grip, 1, DamageOf(INT_MIN)),
                  Row(Kind::Scope, 1, DamageOf(INT_MIN))});
    weapon.UpgradeLevels[Kind::Muzzle] = 1;
    weapon.UpgradeLevels[Kind::Ammo] = 1;
    EXPECT_EQ(weapon.Damage(), INT_MAX);
    // Muzzle and Ammo go back to 0 so that only the three INT_MIN rows pull on the base of 100.
    weapon.UpgradeLevels[Kind::Muzzle] = 0;
    weapon.UpgradeLevels[Kind::Ammo] = 0;
    weapon.UpgradeLevels[Kind::Body] = 1;
    weapon.UpgradeLevels[Kind::Grip] = 1;
    weapon.UpgradeLevels[Kind::Scope] = 1;
    EXPECT_EQ(weapon.Damage(), INT_MIN);
}

TEST(WeaponTest, RecordsReadTheirMembersByName) {
    // Numbers and booleans may arrive as quoted text, and a member the record does not know, such
    // as Colour, is ignored.
    const auto parsed = JsonNode::Parse(R"({"Name": "Larkspur", "ID": 1, "PriceCash": 1000,
        "PriceDiamond": "200", "PriceType": 1, "BaseDamage": 100, "BaseRange": 1000,
        "BaseStability": 30, "BaseMaxZoom": 4, "BaseClipSize": 5, "BaseReloadTime": 3.5,
        "Purchased": "false", "Upgrades": [], "Colour": "green"})");
    ASSERT_TRUE(parsed);
    const auto weapon = RecordFromJson<Weapon>(parsed.root());
    EXPECT_EQ(weapon.Name, "Larkspur");
    EXPECT_EQ(weapon.ID, 1);
    EXPECT_EQ(weapon.PriceCash, 1000);
    EXPECT_EQ(weapon.PriceDiamond, 200);
    EXPECT_EQ(weapon.PriceType, Enums::CoinType::Diamond);
    EXPECT_EQ(weapon.BaseDamage, 100);
    EXPECT_EQ(weapon.BaseRange, 1000);
    EXPECT_EQ(weapon.BaseStability, 30);
    EXPECT_EQ(weapon.BaseMaxZoom, 4);
    EXPECT_EQ(weapon.BaseClipSize, 5);
    EXPECT_FLOAT_EQ(weapon.BaseReloadTime, 3.5f);
    EXPECT_FALSE(weapon.Purchased);

    const auto row = JsonNode::Parse(R"({"Type": 4, "Level": 2, "Price": 300, "MaxZoom": 1,
        "Stability": 3, "ReloadTime": -0.25})");
    ASSERT_TRUE(row);
    const auto upgrade = RecordFromJson<WeaponUpgrade>(row.root());
    EXPECT_EQ(upgrade.Type, Kind::Scope);
    EXPECT_EQ(upgrade.Level, 2);
    EXPECT_EQ(upgrade.Price, 300);
    EXPECT_EQ(upgrade.MaxZoom, 1);
    EXPECT_EQ(upgrade.Stability, 3);
    // Damage is absent from the JSON and keeps its default of 0.
    EXPECT_EQ(upgrade.Damage, 0);
    EXPECT_FLOAT_EQ(upgrade.ReloadTime, -0.25f);
}

}  // namespace
}  // namespace longshot
