/*
 * Drives WeaponsManager through loading the catalogue, merging saved progress, selecting, buying
 * and reporting faults. The component does its loading while it is being added to the host, so a
 * test must put weapons.json and any stored preferences in place first and can inspect the manager
 * straight afterwards. Progress is kept in the preference "UserUpgrades" and the equipped weapon
 * in "SelectedWeaponName"; both outlast Restart, which is how the tests imitate a second launch.
 * Tests compare the manager's memory, the stored text and the log, since a change has to show up
 * correctly in each.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/ProblemReport.h"
#include "content/WeaponsManager.h"
#include "core/Enums.h"
#include "platform/json/JsonNode.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldTable.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace longshot {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Kind = Enums::Upgrade;

// Three weapons: "AWM" owned with a few rows, "Larkspur" for sale, "Owlet" owned from the start.
constexpr const char* kCatalogue = R"({"Weapons": [
  {"Name": "AWM", "ID": 0, "PriceCash": 0, "PriceDiamond": 0, "BaseDamage": 50, "BaseRange": 800,
   "BaseStability": 30, "BaseMaxZoom": 4, "BaseClipSize": 5, "BaseReloadTime": 3, "Purchased": true,
   "Upgrades": [
     {"Type": 0, "Level": 1, "Price": 100, "Damage": 10},
     {"Type": 4, "Level": 1, "Price": 100, "MaxZoom": 1, "Stability": 2},
     {"Type": 4, "Level": 2, "Price": 200, "MaxZoom": 1, "Stability": 3},
     {"Type": 4, "Level": 3, "Price": 300, "MaxZoom": 2, "Stability": 4}]},
  {"Name": "Larkspur", "ID": 1, "PriceCash": 1000, "PriceDiamond": 20, "PriceType": 1,
   "BaseDamage": 80, "Purchased": false,
   "Upgrades": [{"Type": 1, "Level": 1, "Price": 150, "Damage": 6}]},
  {"Name": "Owlet", "ID": 2, "PriceCash": 3000, "PriceDiamond": 60, "BaseDamage": 95,
   "Purchased": true}
]})";

class WeaponsManagerTest : public testing::GameFixture {
  protected:
    // Written before the test body runs, so a test that needs another catalogue can overwrite the
    // file before it launches.
    WeaponsManagerTest() { content.Write("weapons.json", kCatalogue); }

    // The manager on its host, as the manager host template places it, reading `content`.
    WeaponsManager& Launch() {
        // The root has to be set before AddComponent, because adding the component already reads
        // the catalogue from it.
        engine().resources().SetRoot(content.path());
        GameObject& host = engine().CreateObject("MainParent");
        host.SetTag("MainScripts");
        return host.AddComponent<WeaponsManager>();
    }

    // Preferences carry over while the manager is built anew, so whatever the returned manager
    // knows about progress came from storage. Use that reference afterwards, not the one from the
    // earlier launch.
    WeaponsManager& Relaunch() {
        Restart();
        return Launch();
    }

    JsonNode SavedProgress() {
        // Parses the stored text afresh at each call, so the tests see what was really written and
        // not what the manager holds in memory.
        const auto parsed = JsonNode::Parse(prefs().GetString("UserUpgrades"));
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns one.
        EXPECT_TRUE(parsed) << prefs().GetString("UserUpgrades");
        return parsed.root()["Weapons"];
    }

    std::vector<std::string> SavedNames() {
        std::vector<std::string> names;
        const JsonNode records = SavedProgress();
        for (std::size_t i = 0; i < records.Count(); ++i) {
            // A record without a name appears as an empty entry, so it would break the comparison
            // and not go unnoticed.
            names.push_back(records[i]["Name"].ReadString(""));
        }
        return names;
    }

    bool Logged(const std::string& fragment) { return engine().log().Contains(fragment); }

    testing::TempDir content;
};

TEST_F(WeaponsManagerTest, FirstLaunchStartsEveryWeaponAtNothingBoughtAndSelectsAWM) {
    WeaponsManager& manager = Launch();

    ASSERT_EQ(manager.AllWeapons.size(), 3u);
    EXPECT_EQ(WeaponsManager::Instance(), &manager);
    for (const Weapon& weapon : manager.AllWeapons) {
        // Each kind gets an entry even where the catalogue offers no rows for it; Owlet has no
        // upgrades at all and still has six levels.
        EXPECT_EQ(weapon.UpgradeLevels.size(), 6u) << weapon.Name;
        for (const auto& [kind, level] : weapon.UpgradeLevels) {
            EXPECT_EQ(level, 0) << weapon.Name << " " << NameOf(kind);
        }
    }
    EXPECT_TRUE(manager.AllWeapons[0].Purchased);
    EXPECT_FALSE(manager.AllWeapons[1].Purchased);
    EXPECT_TRUE(manager.AllWeapons[2].Purchased);
    ASSERT_NE(manager.SelectedWeapon(), nullptr);
    EXPECT_EQ(manager.SelectedWeapon()->Name, "AWM");
    // The default choice is stored at once, so the next launch finds a selection.
    EXPECT_EQ(prefs().GetString("SelectedWeaponName"), "AWM");
    // This member still shows the empty progress the launch began with, although the preference
    // already holds a record for each weapon, as checked next.
    EXPECT_EQ(manager.SavedUserUpgrades, R"({"Weapons":[]})");

    EXPECT_THAT(SavedNames(), ElementsAre("AWM", "Larkspur", "Owlet"));
    const JsonNode larkspur = SavedProgress()[1];
    // The key order is part of the saved format: the upgrade kinds stand in alphabetical order,
    // not in enum order. Base stats and PriceType are not saved.
    EXPECT_THAT(larkspur.Keys(),
                ElementsAre("ID", "Name", "PriceCash", "PriceDiamond", "Ammo", "Body", "Clip",
                            "Grip", "Muzzle", "Scope", "Purchased"));
    // Numbers and booleans are written as quoted text.
    EXPECT_EQ(larkspur.Write(),
              R"({"ID":"1","Name":"Larkspur","PriceCash":"1000","PriceDiamond":"20","Ammo":"0",)"
              R"("Body":"0","Clip":"0","Grip":"0","Muzzle":"0","Scope":"0","Purchased":"false"})");
}

TEST_F(WeaponsManagerTest, BoughtUpgradeLevelsSurviveARestart) {
    WeaponsManager& manager = Launch();
    // Level 2 is bought without buying level 1 first. The level is simply set to 2, and the
    // cumulative stats then include both rows, which gives the zoom of 4 + 1 + 1 below.
    WeaponUpgrade scope2 = manager.SelectedWeapon()->WeaponUpgrades[Kind::Scope][2];
    manager.UpgradePurchased(scope2);
    EXPECT_EQ(manager.SelectedWeapon()->UpgradeLevels[Kind::Scope], 2);

    WeaponsManager& again = Relaunch();
    const Weapon& awm = *again.SelectedWeapon();
    EXPECT_EQ(awm.UpgradeLevels.at(Kind::Scope), 2);
    EXPECT_EQ(awm.MaxZoom(), 4 + 1 + 1);
    EXPECT_EQ(awm.Stability(), 30 + 2 + 3);
    // The Muzzle row was not bought, so its 10 damage must not appear.
    EXPECT_EQ(awm.Damage(), 50);
}

TEST_F(WeaponsManagerTest, AnUpgradeSetsTheRowsLevelOnTheSelectedWeapon) {
    WeaponsManager& manager = Launch();
    EXPECT_TRUE(manager.SelectWeapon("Owlet").ok());
    // The row comes from another weapon and lowers the level: it is applied as it says.
    WeaponUpgrade row = manager.GetWeaponWithName("AWM")->WeaponUpgrades[Kind::Scope][3];
    manager.UpgradePurchased(row);
    // Row is a copy, so changing its level leaves AWM's own table as it was. The manager goes by
    // the Level in the row it is handed, not by the place the row was taken from.
    row.Level = 1;
    manager.UpgradePurchased(row);

    EXPECT_EQ(manager.GetWeaponWithName("Owlet")->UpgradeLevels[Kind::Scope], 1);
    EXPECT_EQ(manager.GetWeaponWithName("AWM")->UpgradeLevels[Kind::Scope], 0);
    // Index 2 is Owlet, as records are saved in catalogue order. The fallback of -1 tells a
    // missing member from a real level 0.
    EXPECT_EQ(SavedProgress()[2]["Scope"].ReadInt(-1), 1);
}

TEST_F(WeaponsManagerTest, AnUpgradeNamedInTextBuysTheSelectedWeaponsRow) {
    WeaponsManager& manager = Launch();
    EXPECT_TRUE(manager.SelectWeapon("AWM").ok());
    // The cases run in order on one manager, so each rejected text must leave the level where the
    // last accepted one put it. "Scope 9" is well formed but matches no row, while "Laser 1"
    // already fails as a kind; the two are logged differently.
    const struct {
        const char* text;
        bool bought;
        int scopeLevel;
    } cases[] = {
        {"Scope 2", true, 2},    {"Scope 9", false, 2}, {"Laser 1", false, 2}, {"Scope", false, 2},
        {"Scope two", false, 2}, {"", false, 2},        {"Scope 3", true, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(manager.UpgradePurchasedByName(c.text).ok(), c.bought) << c.text;
        EXPECT_EQ(manager.GetWeaponWithName("AWM")->UpgradeLevels[Kind::Scope], c.scopeLevel)
            << c.text;
    }
    EXPECT_TRUE(engine().log().Contains("The selected weapon offers no upgrade \"Scope 9\""));
    EXPECT_TRUE(engine().log().Contains("Upgrade \"Laser 1\" is not KIND LEVEL"));
    EXPECT_EQ(SavedProgress()[0]["Scope"].ReadInt(-1), 3);
}

TEST_F(WeaponsManagerTest, ABoughtWeaponIsEquippedAndStaysSoAfterARestart) {
    WeaponsManager& manager = Launch();
    // One call marks the weapon as owned, equips it and stores both facts, so no separate
    // SelectWeapon is needed.
    EXPECT_TRUE(manager.WeaponPurchased("Larkspur").ok());

    EXPECT_TRUE(manager.GetWeaponWithName("Larkspur")->Purchased);
    EXPECT_EQ(manager.SelectedWeapon()->Name, "Larkspur");
    EXPECT_EQ(prefs().GetString("SelectedWeaponName"), "Larkspur");
    EXPECT_EQ(SavedProgress()[1]["Purchased"].ReadString(""), "true");

    WeaponsManager& again = Relaunch();
    EXPECT_EQ(again.SelectedWeaponName, "Larkspur");
    ASSERT_NE(again.SelectedWeapon(), nullptr);
    EXPECT_EQ(again.SelectedWeapon()->Name, "Larkspur");
    EXPECT_TRUE(again.SelectedWeapon()->Purchased);
}

TEST_F(WeaponsManagerTest, SelectionNeedsNoOwnershipAndUnknownNamesChangeNothing) {
    WeaponsManager& manager = Launch();
    // SelectWeapon does not look at Purchased; a caller that wants to equip only owned weapons has
    // to check that itself.
    EXPECT_TRUE(manager.SelectWeapon("Larkspur").ok());
    EXPECT_EQ(manager.SelectedWeapon()->Name, "Larkspur");
    EXPECT_FALSE(manager.SelectedWeapon()->Purchased);

    const std::string savedBefore = prefs().GetString("UserUpgrades");
    // Names are matched exactly, including case, so "larkspur" is as unknown as "Harrow".
    for (const char* name : {"Harrow", "larkspur", ""}) {
        EXPECT_FALSE(manager.SelectWeapon(name).ok()) << name;
        EXPECT_FALSE(manager.WeaponPurchased(name).ok()) << name;
        EXPECT_EQ(manager.GetWeaponWithName(name), nullptr) << name;
    }
    EXPECT_EQ(manager.SelectedWeapon()->Name, "Larkspur");
    EXPECT_EQ(prefs().GetString("SelectedWeaponName"), "Larkspur");
    // Comparing the whole stored text shows that a refused purchase did not alter any record.
    EXPECT_EQ(prefs().GetString("UserUpgrades"), savedBefore);
}

TEST_F(WeaponsManagerTest, AStoredSelectionMissingFromTheCatalogueLeavesNoneSelected) {
    // AWM is chosen by default when no selection is stored. A stored name that matches nothing
    // gets no such fallback and is left in the preferences unchanged.
    prefs().SetString("SelectedWeaponName", "Harrow");
    WeaponsManager& manager = Launch();
    EXPECT_EQ(manager.SelectedWeapon(), nullptr);
    EXPECT_EQ(prefs().GetString("SelectedWeaponName"), "Harrow");

    // Had this row landed on AWM, its damage would be 60 and the loop below would fail.
    manager.UpgradePurchased(manager.AllWeapons[0].WeaponUpgrades[Kind::Muzzle][1]);
    EXPECT_TRUE(Logged("no weapon is selected"));
    for (const Weapon& weapon : manager.AllWeapons) {
        EXPECT_EQ(weapon.Damage(), weapon.BaseDamage) << weapon.Name;
    }
}

TEST_F(WeaponsManagerTest, ASavedWeaponTheCatalogueNoLongerHasIsDroppedAndTheOthersKeepTheirs) {
    // Records are matched by name, not position: AWM comes second here and first in the catalogue.
    // Larkspur is absent and starts with nothing bought.
    prefs().SetString("UserUpgrades", R"({"Weapons":[
        {"Name":"Retired","Ammo":"4","Purchased":"true"},
        {"ID":"0","Name":"AWM","Muzzle":"1","Scope":"3","Purchased":"true"},
        {"Name":"Owlet","Ammo":"2","Purchased":"false"}]})");
    WeaponsManager& manager = Launch();

    // Launching already rewrites the save from the catalogue, which removes Retired and adds
    // Larkspur.
    EXPECT_THAT(SavedNames(), ElementsAre("AWM", "Larkspur", "Owlet"));
    EXPECT_EQ(manager.GetWeaponWithName("AWM")->UpgradeLevels[Kind::Muzzle], 1);
    EXPECT_EQ(manager.GetWeaponWithName("AWM")->UpgradeLevels[Kind::Scope], 3);
    // Only the Muzzle row carries damage: 50 + 10 = 60.
    EXPECT_EQ(manager.GetWeaponWithName("AWM")->Damage(), 60);
    // The saved flag replaces the catalogue's, in both directions.
    EXPECT_FALSE(manager.GetWeaponWithName("Owlet")->Purchased);
    // Owlet has no Ammo rows, yet the saved level is kept; levels are not cut down to what the
    // catalogue offers.
    EXPECT_EQ(manager.GetWeaponWithName("Owlet")->UpgradeLevels[Kind::Ammo], 2);
    EXPECT_FALSE(manager.GetWeaponWithName("Larkspur")->Purchased);
    EXPECT_EQ(SavedProgress()[2]["Purchased"].ReadString(""), "false");
}

TEST_F(WeaponsManagerTest, SavedCopiesOfPricesAndIdsAreNeverRead) {
    // The save does contain prices and an ID, but they are output only; the catalogue decides, so
    // a changed price reaches players who already have a save.
    prefs().SetString(
        "UserUpgrades",
        R"({"Weapons":[{"ID":"7","Name":"Larkspur","PriceCash":"1","PriceDiamond":"1"}]})");
    WeaponsManager& manager = Launch();
    const Weapon& larkspur = *manager.GetWeaponWithName("Larkspur");
    EXPECT_EQ(larkspur.ID, 1);
    EXPECT_EQ(larkspur.PriceCash, 1000);
    EXPECT_EQ(larkspur.PriceDiamond, 20);
    // Absent members read as 0 and false.
    EXPECT_FALSE(larkspur.Purchased);
}

TEST_F(WeaponsManagerTest, SavedValuesReadAlikeAsTextOrAsPlainJson) {
    // Both texts describe the same progress, once with quoted values as the manager writes them
    // and once with plain numbers and booleans.
    const char* saves[] = {
        R"({"Weapons":[{"Name":"AWM","Ammo":"1","Body":"2","Clip":"3","Grip":"1","Muzzle":"1",)"
        R"("Scope":"2","Purchased":"false"},{"Name":"Larkspur","Purchased":"true"}]})",
        R"({"Weapons":[{"Name":"AWM","Ammo":1,"Body":2,"Clip":3,"Grip":1,"Muzzle":1,)"
        R"("Scope":2,"Purchased":false},{"Name":"Larkspur","Purchased":true}]})",
    };
    for (const char* save : saves) {
        // Each round plants its save after the restart and before the launch, so the new manager
        // is the one that reads it.
        Restart();
        prefs().SetString("UserUpgrades", save);
        WeaponsManager& manager = Launch();
        const Weapon& awm = *manager.GetWeaponWithName("AWM");
        EXPECT_EQ(awm.UpgradeLevels.at(Kind::Ammo), 1) << save;
        EXPECT_EQ(awm.UpgradeLevels.at(Kind::Body), 2) << save;
        EXPECT_EQ(awm.UpgradeLevels.at(Kind::Clip), 3) << save;
        EXPECT_EQ(awm.UpgradeLevels.at(Kind::Grip), 1) << save;
        EXPECT_EQ(awm.UpgradeLevels.at(Kind::Muzzle), 1) << save;
        EXPECT_EQ(awm.UpgradeLevels.at(Kind::Scope), 2) << save;
        EXPECT_FALSE(awm.Purchased) << save;
        EXPECT_TRUE(manager.GetWeaponWithName("Larkspur")->Purchased) << save;
    }
}

TEST_F(WeaponsManagerTest, AnUnreadableSaveIsKeptAsideAndTheWeaponsStartFresh) {
    // The first cases fail in the parser; the later ones are valid JSON of the wrong shape. Both
    // kinds must end the same way, with the old text kept and fresh progress stored.
    const struct {
        const char* what;
        const char* text;
        const char* logged;
    } cases[] = {
        {"cut short", R"({"Weapons":[{"Name":"AWM","Scope":"2")", "is not valid JSON (line 1"},
        {"empty", "", "is not valid JSON"},
        {"no Weapons member", R"({"Guns":[{"Name":"AWM","Scope":"2"}]})", "no \"Weapons\" array"},
        {"Weapons not an array", R"({"Weapons":"AWM"})", "no \"Weapons\" array"},
        {"not an object", R"([{"Name":"AWM"}])", "no \"Weapons\" array"},
    };
    for (const auto& c : cases) {
        Restart();
        prefs().SetString("UserUpgrades", c.text);
        WeaponsManager& manager = Launch();

        // The original text has to be copied to the second key, because the fresh save replaces
        // what is under "UserUpgrades".
        EXPECT_EQ(prefs().GetString("UserUpgrades.unreadable"), c.text) << c.what;
        EXPECT_TRUE(Logged(c.logged)) << c.what;
        EXPECT_TRUE(Logged("kept under \"UserUpgrades.unreadable\"")) << c.what;
        EXPECT_EQ(manager.GetWeaponWithName("AWM")->UpgradeLevels.at(Kind::Scope), 0) << c.what;
        EXPECT_THAT(SavedNames(), ElementsAre("AWM", "Larkspur", "Owlet")) << c.what;
        EXPECT_EQ(manager.SelectedWeapon()->Name, "AWM") << c.what;
    }
}

// A save of thousands of bad records, each of which is worth a warning on its own.
std::string ManyRecords(std::size_t count, const std::string& record) {
    std::string text = R"({"Weapons":[)";
    for (std::size_t i = 0; i < count; ++i) {
        text += (i > 0 ? "," : "") + record;
    }
    return text + "]}";
}

TEST_F(WeaponsManagerTest, ASaveFullOfBadRecordsLogsABoundedNumberOfWarnings) {
    // Far above the report's limit, so a warning per record would be caught at once.
    constexpr std::size_t kRecords = 5000;
    const struct {
        const char* what;
        std::string record;
        const char* shown;
    } cases[] = {
        {"records that are no objects", "0", "has no name and is dropped"},
        {"records without a name", R"({"Ammo":"1"})", "has no name and is dropped"},
        {"one name again and again", R"({"Name":"AWM","Scope":"2"})", "more than once"},
        {"levels that do not fit", R"({"Name":"Owlet","Ammo":"x","Body":[],"Clip":{}})",
         "is not a valid int"},
    };
    for (const auto& c : cases) {
        Restart();
        prefs().SetString("UserUpgrades", ManyRecords(kRecords, c.record));
        WeaponsManager& manager = Launch();

        const auto& lines = engine().log().lines();
        const auto warnings = std::count_if(lines.begin(), lines.end(), [](const LogLine& line) {
            // Errors count as well, so the limit cannot be passed by logging at a higher level.
            return line.level >= LogLevel::Warning;
        });
        // The extra one is the closing line that sums up the problems not shown. The limit applies
        // to each case alone, so it depends on Restart beginning with a fresh log.
        EXPECT_LE(static_cast<std::size_t>(warnings), ProblemReport::kMaxShown + 1) << c.what;
        EXPECT_TRUE(Logged(c.shown)) << c.what;
        EXPECT_TRUE(Logged(" more problems")) << c.what;
        // The catalogue is whole and the progress is saved afresh from it.
        EXPECT_THAT(SavedNames(), ElementsAre("AWM", "Larkspur", "Owlet")) << c.what;
        EXPECT_EQ(manager.SelectedWeapon()->Name, "AWM") << c.what;
    }
}

TEST_F(WeaponsManagerTest, ASaveLongerThanAnyProgressIsKeptAsideUnparsed) {
    // The padding alone is as long as the limit, so the whole text exceeds it while still being
    // valid JSON. Scope 2 would be restored if the text were parsed, which is why the test expects
    // level 0.
    const std::string padded = R"({"Weapons":[{"Name":"AWM","Scope":"2"}],"Pad":")" +
                               std::string(WeaponsManager::kMaxSavedBytes, 'x') + "\"}";
    prefs().SetString("UserUpgrades", padded);
    WeaponsManager& manager = Launch();

    EXPECT_EQ(prefs().GetString("UserUpgrades.unreadable"), padded);
    EXPECT_TRUE(Logged("bytes long, more than the 1048576"));
    EXPECT_EQ(manager.GetWeaponWithName("AWM")->UpgradeLevels.at(Kind::Scope), 0);
    EXPECT_THAT(SavedNames(), ElementsAre("AWM", "Larkspur", "Owlet"));
}

TEST_F(WeaponsManagerTest, TheFirstOfRepeatedRecordsCountsAndTheReportSumsUpTheRest) {
    // The first record is used and the other 29 are problems. The report shows 20 of them and sums
    // up the remaining 9.
    prefs().SetString("UserUpgrades", ManyRecords(30, R"({"Name":"AWM","Scope":"2"})"));
    WeaponsManager& manager = Launch();

    EXPECT_EQ(manager.GetWeaponWithName("AWM")->UpgradeLevels.at(Kind::Scope), 2);
    EXPECT_TRUE(Logged("Saved weapon progress: 9 more problems"));
}

TEST_F(WeaponsManagerTest, AReadableSaveSetsNothingAside) {
    Launch();
    // This launch reads the save written by the first one, so the manager's own format must pass
    // its own checks.
    Relaunch();
    EXPECT_FALSE(prefs().HasKey("UserUpgrades.unreadable"));
}

TEST_F(WeaponsManagerTest, AnUnusableCatalogueLoadsNoWeaponAndLeavesTheSaveAlone) {
    const struct {
        const char* what;
        const char* text;  // null: no file at all
        const char* logged;
    } cases[] = {
        {"missing", nullptr, "could not be read"},
        {"malformed", "{\"Weapons\": [\n  {\"Name\": \"AWM\",}\n]}", "is not valid JSON at line 2"},
        {"no Weapons array", R"({"Guns": []})", "has no \"Weapons\" array"},
        {"no usable weapon", R"({"Weapons": [3, "AWM"]})", "holds no usable weapon"},
    };
    const std::string save = R"({"Weapons":[{"Name":"AWM","Scope":"2","Purchased":"true"}]})";
    for (const auto& c : cases) {
        Restart();
        testing::TempDir broken;
        // Without a file the directory stays empty, which gives the missing case.
        if (c.text != nullptr) {
            broken.Write("weapons.json", c.text);
        }
        // Planted so that a loss would be visible: with no weapons loaded, writing progress would
        // replace this record with an empty list.
        prefs().SetString("UserUpgrades", save);
        // Set up by hand because Launch would point the resources at the intact catalogue.
        engine().resources().SetRoot(broken.path());
        GameObject& host = engine().CreateObject("MainParent");
        WeaponsManager& manager = host.AddComponent<WeaponsManager>();

        EXPECT_TRUE(manager.AllWeapons.empty()) << c.what;
        EXPECT_EQ(manager.SelectedWeapon(), nullptr) << c.what;
        EXPECT_TRUE(Logged(c.logged)) << c.what;
        // The full path is logged, so a reader can tell which file was at fault.
        EXPECT_TRUE(Logged((broken.path() / "weapons.json").string())) << c.what;

        // Neither a purchase nor an upgrade may write to the save while no weapon is loaded.
        EXPECT_FALSE(manager.WeaponPurchased("AWM").ok()) << c.what;
        manager.UpgradePurchased(WeaponUpgrade{});
        EXPECT_EQ(prefs().GetString("UserUpgrades"), save) << c.what;
        EXPECT_FALSE(prefs().HasKey("UserUpgrades.unreadable")) << c.what;
    }
}

TEST_F(WeaponsManagerTest, FaultyCatalogueEntriesAreSkippedOneByOne) {
    // A fault costs only the smallest piece it touches. A bad BaseDamage loses that value, a bad
    // or repeated row loses that row, an "Upgrades" that is no array loses the table, and only an
    // entry that is no object or repeats a name is skipped whole.
    content.Write("weapons.json", R"({"Weapons": [
      {"Name": "AWM", "ID": 0, "BaseDamage": "lots", "Purchased": true, "Upgrades": [
        {"Type": 0, "Level": 1, "Damage": 10},
        {"Type": 0, "Level": 1, "Damage": 99},
        {"Type": 9, "Level": 2, "Damage": 99},
        {"Type": "scope", "Level": 2, "Damage": 99},
        "row",
        {"Level": 2, "Damage": 5}]},
      "not a weapon",
      {"Name": "AWM", "ID": 1, "BaseDamage": 500},
      {"Name": "Larkspur", "ID": 2, "BaseDamage": 80, "Upgrades": {"Type": 1}}
    ]})");
    // The save has faults too: the first AWM record wins with Muzzle 2, and the record without a
    // name is dropped. The log counts records from 0, so that one is record 2.
    prefs().SetString("UserUpgrades", R"({"Weapons":[{"Name":"AWM","Muzzle":"2"},
        {"Name":"AWM","Muzzle":"0"}, {"Scope":"1"}]})");
    WeaponsManager& manager = Launch();

    ASSERT_EQ(manager.AllWeapons.size(), 2u);
    const Weapon& awm = manager.AllWeapons[0];
    // The text "lots" is no number, so the field stays at 0 and the weapon is still loaded.
    EXPECT_EQ(awm.BaseDamage, 0);
    // Only the first Muzzle level 1 and the row without a kind (read as Muzzle level 2) count.
    ASSERT_EQ(awm.WeaponUpgrades.size(), 1u);
    EXPECT_EQ(awm.WeaponUpgrades.at(Kind::Muzzle).size(), 2u);
    EXPECT_EQ(awm.UpgradeLevels.at(Kind::Muzzle), 2);
    // Base 0 plus 10 from level 1 and 5 from level 2.
    EXPECT_EQ(awm.Damage(), 15);
    EXPECT_TRUE(manager.AllWeapons[1].WeaponUpgrades.empty());
    for (const char* fragment :
         {"BaseDamage", "repeats Muzzle level 1", "\"Type\" \"9\" is no upgrade kind",
          "Weapons[1] is not an object", "repeats an earlier name", "\"Upgrades\" is not an array",
          "names \"AWM\" more than once", "record 2 has no name"}) {
        EXPECT_TRUE(Logged(fragment)) << fragment;
    }
}

TEST_F(WeaponsManagerTest, ACatalogueFullOfFaultsLogsABoundedNumberOfWarnings) {
    std::string catalogue = R"({"Weapons": [{"Name": "AWM", "Purchased": true})";
    // AWM is entry 0, so the faulty entries are numbered 1 to 200.
    for (int i = 0; i < 200; ++i) {
        catalogue += ", 0";
    }
    content.Write("weapons.json", catalogue + "]}");
    WeaponsManager& manager = Launch();

    EXPECT_EQ(manager.AllWeapons.size(), 1u);
    // The first 20 faults, entries 1 to 20, are shown one by one; the other 180 go into the
    // closing line.
    EXPECT_TRUE(Logged("Weapon catalogue: Weapons[20] is not an object; skipped"));
    EXPECT_FALSE(Logged("Weapons[21] is not an object"));
    EXPECT_TRUE(Logged("Weapon catalogue: 180 more problems"));
}

TEST_F(WeaponsManagerTest, TheCatalogueLoadsOnlyOnce) {
    WeaponsManager& manager = Launch();
    const Weapon* first = &manager.AllWeapons[0];
    // Launch has already loaded the catalogue, so this second call must be refused.
    manager.ParseAllWeapons();
    EXPECT_EQ(manager.AllWeapons.size(), 3u);
    // The same address shows that the list was not rebuilt, so pointers to weapons taken earlier
    // still hold.
    EXPECT_EQ(&manager.AllWeapons[0], first);
    EXPECT_TRUE(Logged("ParseAllWeapons ignored"));
}

TEST_F(WeaponsManagerTest, TheSelectedWeaponsStatsAreReachableByPath) {
    WeaponsManager& manager = Launch();
    // Looks a dotted path up in the reflected fields and formats the value found. A path that
    // fails to resolve yields the reason as text, so a failed comparison prints why.
    const auto read = [&](std::string_view path) {
        const auto slot = ResolveFieldPath(WeaponsManager::Fields(), &manager, path);
        return slot ? FormatField(*slot->field, slot->owner) : slot.why();
    };
    manager.UpgradePurchased(manager.SelectedWeapon()->WeaponUpgrades[Kind::Muzzle][1]);
    EXPECT_EQ(read("SelectedWeapon.Damage"), "60");
    EXPECT_EQ(read("SelectedWeapon.Name"), "AWM");
    EXPECT_THAT(read("AllWeapons"), ::testing::StartsWith("[{Name=AWM, ID=0, "));
    // The levels are listed in enum order here, unlike the alphabetical order of the save.
    EXPECT_EQ(read("SelectedWeapon.UpgradeLevels"),
              "{Muzzle: 1, Ammo: 0, Body: 0, Grip: 0, Scope: 0, Clip: 0}");

    // The path is resolved again at each read, so it follows the selection to Larkspur and its
    // base damage of 80.
    EXPECT_TRUE(manager.SelectWeapon("Larkspur").ok());
    EXPECT_EQ(read("SelectedWeapon.Damage"), "80");
}

TEST_F(WeaponsManagerTest, ThePackagedCatalogueLoadsWithAWMOwnedAndSelected) {
    // No root is set here, so the catalogue comes from the fixture's default resources and not
    // from the temporary directory.
    GameObject& host = engine().CreateObject("MainParent");
    WeaponsManager& manager = host.AddComponent<WeaponsManager>();
    EXPECT_GE(manager.AllWeapons.size(), 6u);
    ASSERT_NE(manager.SelectedWeapon(), nullptr);
    EXPECT_EQ(manager.SelectedWeapon()->Name, "AWM");
    EXPECT_TRUE(manager.SelectedWeapon()->Purchased);
    for (const Weapon& weapon : manager.AllWeapons) {
        // Each packaged weapon must offer rows for all six kinds.
        EXPECT_EQ(weapon.WeaponUpgrades.size(), 6u) << weapon.Name;
    }
}

}  // namespace
}  // namespace longshot
