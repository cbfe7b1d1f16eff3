/*
 * Holds the weapon and mission saves to recorded texts, byte for byte, both when they are written
 * and after they have been read back. Launch builds the managers and runs one frame, Play repeats
 * the purchases and completions behind the played texts, and Saved fetches what is stored under a
 * key. A test that starts from a save puts it into the preferences before Launch, so the managers
 * find it as they start. The texts rest on the packaged catalogues: another weapon, price or
 * number of missions there changes what is expected here.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/LanguageManager.h"
#include "content/LevelsManager.h"
#include "content/WeaponsManager.h"
#include "core/Enums.h"
#include "support/GameFixture.h"

namespace longshot {
namespace {

using Kind = Enums::Upgrade;

// Saves written by the game on the packaged content, copied from `prefs get` in driver runs: a
// first run, and a run that bought Halden-SR with Muzzle 1 and Scope 2, gave AWM Ammo 1 and
// completed the first two missions. Whatever reads and writes these must keep them to the byte.
constexpr std::string_view kFirstRunWeapons =
    R"({"Weapons":[{"ID":"0","Name":"AWM","PriceCash":"0","PriceDiamond":"0","Ammo":"0","Body":"0","Clip":"0","Grip":"0","Muzzle":"0","Scope":"0","Purchased":"true"},)"
    R"({"ID":"1","Name":"Halden-SR","PriceCash":"2500","PriceDiamond":"50","Ammo":"0","Body":"0","Clip":"0","Grip":"0","Muzzle":"0","Scope":"0","Purchased":"false"},)"
    R"({"ID":"2","Name":"Quillon-7","PriceCash":"6000","PriceDiamond":"120","Ammo":"0","Body":"0","Clip":"0","Grip":"0","Muzzle":"0","Scope":"0","Purchased":"false"},)"
    R"({"ID":"3","Name":"Tarnhawk","PriceCash":"12000","PriceDiamond":"240","Ammo":"0","Body":"0","Clip":"0","Grip":"0","Muzzle":"0","Scope":"0","Purchased":"false"},)"
    R"({"ID":"4","Name":"Marrow-LR","PriceCash":"22000","PriceDiamond":"420","Ammo":"0","Body":"0","Clip":"0","Grip":"0","Muzzle":"0","Scope":"0","Purchased":"false"},)"
    R"({"ID":"5","Name":"Brackwater-50","PriceCash":"40000","PriceDiamond":"750","Ammo":"0","Body":"0","Clip":"0","Grip":"0","Muzzle":"0","Scope":"0","Purchased":"false"}]})";

// Three cities of two groups with three missions each, 18 flags in all. No names or ids are
// stored, so a flag belongs to its mission by position alone, and moving a mission in the
// catalogue would give its flag to another one.
constexpr std::string_view kFirstRunMissions =
    R"({"Cities":[{"MissionGroups":[{"Missions":["false","false","false"]},{"Missions":["false","false","false"]}]},)"
    R"({"MissionGroups":[{"Missions":["false","false","false"]},{"Missions":["false","false","false"]}]},)"
    R"({"MissionGroups":[{"Missions":["false","false","false"]},{"Missions":["false","false","false"]}]}]})";

// Numbers and flags are quoted here, and the names and prices are stored beside the levels, so the
// text changes with any of them.
constexpr std::string_view kPlayedWeapons =
    R"({"Weapons":[{"ID":"0","Name":"AWM","PriceCash":"0","PriceDiamond":"0","Ammo":"1","Body":"0","Clip":"0","Grip":"0","Muzzle":"0","Scope":"0","Purchased":"true"},)"
    R"({"ID":"1","Name":"Halden-SR","PriceCash":"2500","PriceDiamond":"50","Ammo":"0","Body":"0","Clip":"0","Grip":"0","Muzzle":"1","Scope":"2","Purchased":"true"},)"
    R"({"ID":"2","Name":"Quillon-7","PriceCash":"6000","PriceDiamond":"120","Ammo":"0","Body":"0","Clip":"0","Grip":"0","Muzzle":"0","Scope":"0","Purchased":"false"},)"
    R"({"ID":"3","Name":"Tarnhawk","PriceCash":"12000","PriceDiamond":"240","Ammo":"0","Body":"0","Clip":"0","Grip":"0","Muzzle":"0","Scope":"0","Purchased":"false"},)"
    R"({"ID":"4","Name":"Marrow-LR","PriceCash":"22000","PriceDiamond":"420","Ammo":"0","Body":"0","Clip":"0","Grip":"0","Muzzle":"0","Scope":"0","Purchased":"false"},)"
    R"({"ID":"5","Name":"Brackwater-50","PriceCash":"40000","PriceDiamond":"750","Ammo":"0","Body":"0","Clip":"0","Grip":"0","Muzzle":"0","Scope":"0","Purchased":"false"}]})";

// Differs from the first run in the first two flags of city 0, group 0.
constexpr std::string_view kPlayedMissions =
    R"({"Cities":[{"MissionGroups":[{"Missions":["true","true","false"]},{"Missions":["false","false","false"]}]},)"
    R"({"MissionGroups":[{"Missions":["false","false","false"]},{"Missions":["false","false","false"]}]},)"
    R"({"MissionGroups":[{"Missions":["false","false","false"]},{"Missions":["false","false","false"]}]}]})";

class SavedFormatsTest : public testing::GameFixture {
  protected:
    // The three content managers in the order of the manager host template, through the first
    // frame, on the packaged content.
    void Launch() {
        GameObject& host = engine().CreateObject("MainParent");
        host.SetTag("MainScripts");
        weapons = &host.AddComponent<WeaponsManager>();
        // Created before the levels manager, which depends on the language for its mission file.
        // No pointer is kept, as no test here asks this manager anything.
        host.AddComponent<LanguageManager>();
        levels = &host.AddComponent<LevelsManager>();
        Step();
    }

    // The order of the calls matters, because the upgrade calls name no weapon and go to the
    // current one. Buying Halden-SR makes it current, so Muzzle 1 and Scope 2 land there without a
    // selection.
    void Play() {
        EXPECT_TRUE(weapons->WeaponPurchased("Halden-SR").ok());
        EXPECT_TRUE(weapons->UpgradePurchasedByName("Muzzle 1").ok());
        // No "Scope 1" is bought first. The save then holds 2, the level in the name, and not the
        // number of purchases.
        EXPECT_TRUE(weapons->UpgradePurchasedByName("Scope 2").ok());
        // Without this switch back, Ammo 1 would go to Halden-SR and the played text would not
        // match.
        EXPECT_TRUE(weapons->SelectWeapon("AWM").ok());
        EXPECT_TRUE(weapons->UpgradePurchasedByName("Ammo 1").ok());
        // Sets the flag on the manager's own record. NextMission must come between the two
        // assignments, or the second would mark the same mission again.
        levels->ActiveMission().Completed = true;
        levels->NextMission();
        levels->ActiveMission().Completed = true;
        // Comes after the second flag is set, so that the text holds both.
        levels->SaveGame();
    }

    // Gives -1 for an unknown weapon. The tests expect 0 or more, so a wrong name shows as a
    // failed comparison and not as a null dereference.
    int Level(std::string_view weapon, Kind kind) {
        const Weapon* record = weapons->GetWeaponWithName(weapon);
        return record == nullptr ? -1 : record->UpgradeLevels.at(kind);
    }

    // Positions count from 0 as in the saved text: (0, 0, 1) is the second flag of the first
    // group. A position outside the catalogue makes at throw.
    bool Completed(std::size_t city, std::size_t group, std::size_t mission) {
        return levels->Cities().at(city).MissionGroups.at(group).Missions.at(mission).Completed;
    }

    std::string Saved(std::string_view key) { return prefs().GetString(key); }

    // Both pointers are null until Launch, which sets them again when a test calls it after
    // Restart.
    WeaponsManager* weapons = nullptr;
    LevelsManager* levels = nullptr;
};

// With no save put in beforehand, the starting state comes from the catalogues: AWM is the one
// weapon owned and no mission is completed.
TEST_F(SavedFormatsTest, AFirstRunWritesTheFirstRunSaves) {
    Launch();
    levels->SaveGame();

    EXPECT_EQ(Saved(WeaponsManager::kUserUpgradesKey), kFirstRunWeapons);
    EXPECT_EQ(Saved(LevelsManager::kPrefsKey), kFirstRunMissions);
}

// Whole strings are compared, so the order of members, the quotes around numbers and the absence
// of spaces count as much as the values.
TEST_F(SavedFormatsTest, PlayingWritesThePlayedSavesByteForByte) {
    Launch();
    Play();

    EXPECT_EQ(Saved(WeaponsManager::kUserUpgradesKey), kPlayedWeapons);
    EXPECT_EQ(Saved(LevelsManager::kPrefsKey), kPlayedMissions);
}

TEST_F(SavedFormatsTest, ThePlayedSavesReadBackToTheSameStateAndAreWrittenUnchanged) {
    // Has to happen before Launch, as the managers take up their saved state while they start.
    prefs().SetString(WeaponsManager::kUserUpgradesKey, std::string(kPlayedWeapons));
    prefs().SetString(LevelsManager::kPrefsKey, std::string(kPlayedMissions));
    Launch();

    const Weapon* halden = weapons->GetWeaponWithName("Halden-SR");
    // The pointer is dereferenced next, so a null must end the test here.
    ASSERT_NE(halden, nullptr);
    EXPECT_TRUE(halden->Purchased);
    EXPECT_EQ(Level("Halden-SR", Kind::Muzzle), 1);
    EXPECT_EQ(Level("Halden-SR", Kind::Scope), 2);
    EXPECT_EQ(Level("Halden-SR", Kind::Ammo), 0);
    EXPECT_EQ(Level("AWM", Kind::Ammo), 1);
    EXPECT_FALSE(weapons->GetWeaponWithName("Quillon-7")->Purchased);
    EXPECT_TRUE(Completed(0, 0, 0));
    EXPECT_TRUE(Completed(0, 0, 1));
    EXPECT_FALSE(Completed(0, 0, 2));
    // Missions 0 and 1 are completed, so play resumes at the third mission, whose id is 2.
    EXPECT_EQ(levels->ActiveMission().Id, 2);

    // Saving without having changed anything must give the same bytes, which shows that reading
    // loses nothing and adds nothing.
    levels->SaveGame();
    EXPECT_EQ(Saved(WeaponsManager::kUserUpgradesKey), kPlayedWeapons);
    EXPECT_EQ(Saved(LevelsManager::kPrefsKey), kPlayedMissions);

    // The second start goes without SaveGame, so the comparison covers what loading alone leaves
    // in the preferences.
    Restart();
    Launch();
    EXPECT_EQ(Saved(WeaponsManager::kUserUpgradesKey), kPlayedWeapons);
    EXPECT_EQ(Saved(LevelsManager::kPrefsKey), kPlayedMissions);
}

}  // namespace
}  // namespace longshot
