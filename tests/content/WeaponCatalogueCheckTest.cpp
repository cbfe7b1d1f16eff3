/*
 * Tests the rules for the weapon catalogue by breaking a sound one in memory. SoundCatalogue
 * supplies plain structs, a case changes them, Build turns them into a JSON tree, and the list
 * from ValidateWeaponCatalogue must contain a message with the expected words. The match is a
 * search, so a change may bring other messages along. Faults the structs cannot express, such as
 * an absent member or a value of the wrong type, are written as JSON text and go through Parsed;
 * the packaged catalogue has to pass the same check.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/WeaponCatalogueCheck.h"
#include "platform/json/JsonNode.h"
#include "platform/log/Log.h"
#include "platform/resources/ResourceLoader.h"

namespace longshot {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// One upgrade row before it becomes JSON.
struct RowPlan {
    // The messages expected below show the numbering: 0 Muzzle, 1 Ammo, 2 Body, 3 Grip, 4 Scope, 5
    // Clip.
    int type;
    int level;
    int price;
    // This and the next two are changes to the weapon's base values, so 0 leaves them alone and a
    // negative reload makes reloading faster.
    int stability = 0;
    float reload = 0;
    int clip = 0;
};

// Holds the members that the cases vary; Build fills in the others with fixed values.
struct WeaponPlan {
    std::string name;
    int id;
    int damage;
    int cash;
    int diamond;
    bool purchased;
    // Ten above the lowest stability allowed, 20, so a weapon with neutral rows passes.
    int stability = 30;
    float reload = 2.5f;
    std::vector<RowPlan> rows;
};

// Three levels of each of the six kinds, prices rising with the level.
std::vector<RowPlan> SoundRows() {
    std::vector<RowPlan> rows;
    for (int type = 0; type < 6; ++type) {
        // Three is the fewest levels a kind may have, so taking one row away is enough to break
        // the rule.
        for (int level = 1; level <= 3; ++level) {
            // Prices run 100, 200, 300 within a kind. The effects are left at 0, so a case that
            // sets one knows the whole sum.
            rows.push_back({type, level, 100 * level});
        }
    }
    return rows;
}

// Two weapons are enough for the rules that compare them: Larkspur has more damage, 80 against 50,
// and costs more in both coins and diamonds.
std::vector<WeaponPlan> SoundCatalogue() {
    return {{"AWM", 0, 50, 0, 0, true, 30, 2.5f, SoundRows()},
            {"Larkspur", 1, 80, 1000, 20, false, 30, 2.5f, SoundRows()}};
}

// Returns a reference, so a case can change the row in place. It throws when no row matches, so a
// case with a wrong type or level cannot go on without its change. Rows are found by their present
// values, so a row whose level was changed answers to the new one.
RowPlan& RowOf(WeaponPlan& weapon, int type, int level) {
    for (RowPlan& row : weapon.rows) {
        if (row.type == type && row.level == level) {
            return row;
        }
    }
    throw std::logic_error("no such row in the fixture");
}

// Writes every member, also those that are 0 or empty, so the problems found here come from values
// and not from absent members.
JsonNode Build(const std::vector<WeaponPlan>& weapons) {
    JsonNode list = JsonNode::MakeArray();
    for (const WeaponPlan& plan : weapons) {
        JsonNode rows = JsonNode::MakeArray();
        for (const RowPlan& row : plan.rows) {
            JsonNode entry = JsonNode::MakeObject();
            entry.Set("Type", row.type).Set("Level", row.level).Set("Price", row.price);
            entry.Set("Stability", row.stability).Set("ReloadTime", row.reload);
            entry.Set("ClipSize", row.clip);
            rows.Add(entry);
        }
        JsonNode weapon = JsonNode::MakeObject();
        weapon.Set("Name", plan.name).Set("ID", plan.id).Set("PriceCash", plan.cash);
        weapon.Set("PriceDiamond", plan.diamond).Set("PriceType", 0);
        weapon.Set("BaseDamage", plan.damage).Set("BaseRange", 900);
        weapon.Set("BaseStability", plan.stability).Set("BaseMaxZoom", 4);
        // The clip size of 5 is what the emptied clip case counts on: a row with -5 brings it to
        // 0.
        weapon.Set("BaseClipSize", 5).Set("BaseReloadTime", plan.reload);
        weapon.Set("Purchased", plan.purchased).Set("Upgrades", rows);
        list.Add(weapon);
    }
    JsonNode root = JsonNode::MakeObject();
    root.Set("Weapons", list);
    return root;
}

// The text has to be valid JSON, since the faults under test lie in its content; a syntax error is
// reported with the text itself.
JsonNode Parsed(const char* text) {
    const auto parsed = JsonNode::Parse(text);
    EXPECT_TRUE(parsed) << text;
    return parsed.root();
}

TEST(WeaponCatalogueCheckTest, ThePackagedCatalogueKeepsEveryRule) {
    // Declared before the loader that is given it, so it is destroyed after the loader.
    Log log;
    const ResourceLoader resources(ResourceLoader::DefaultRoot(), log);
    const auto catalogue = resources.LoadJson("weapons");
    // The result is dereferenced below, so a failed load must end the test here.
    ASSERT_TRUE(catalogue.has_value());
    EXPECT_THAT(ValidateWeaponCatalogue(*catalogue), IsEmpty());
    // A lower bound, so adding a weapon to the catalogue does not break the test.
    EXPECT_GE((*catalogue)["Weapons"].Count(), 6u);
}

// The cases below search for one message among several, so a fault already in the fixture could
// pass for the result of a change. This test rules that out.
TEST(WeaponCatalogueCheckTest, TheFixtureStartsSound) {
    EXPECT_THAT(ValidateWeaponCatalogue(Build(SoundCatalogue())), IsEmpty());
}

TEST(WeaponCatalogueCheckTest, EachBrokenRuleIsNamed) {
    using Change = std::function<void(std::vector<WeaponPlan>&)>;
    // Equal prices break the price rules too: Body level 3 at 200 is no dearer than level 2 at
    // 200, and Larkspur at 0 coins only matches AWM while being stronger. Coins and diamonds are
    // judged separately, as a weapon cheaper in just one of them is reported.
    const struct {
        const char* what;
        // The lambdas differ in type, so std::function gives them a common one.
        Change change;
        // A part of the message is enough; where the place matters, the text begins with the
        // weapon's position and name.
        const char* problem;
    } cases[] = {
        {"ids out of order", [](auto& w) { w[1].id = 5; },
         "Weapons[1] \"Larkspur\": ID is 5, expected 1"},
        {"no AWM", [](auto& w) { w[0].name = "Harrow"; }, "it holds 0"},
        {"two AWMs", [](auto& w) { w[1].name = "AWM"; }, "it holds 2"},
        {"a repeated name", [](auto& w) { w[1].name = "AWM"; }, "repeats the name of Weapons[0]"},
        {"AWM not owned", [](auto& w) { w[0].purchased = false; }, "must be owned from the start"},
        {"no name", [](auto& w) { w[1].name = ""; }, "Weapons[1] \"\": has no name"},
        {"a kind without rows",
         [](auto& w) { std::erase_if(w[1].rows, [](const RowPlan& r) { return r.type == 3; }); },
         "Weapons[1] \"Larkspur\": has no Grip upgrades"},
        {"a gap in the levels", [](auto& w) { RowOf(w[0], 4, 2).level = 4; },
         "Scope level 3 found where level 2 belongs"},
        {"levels not from 1", [](auto& w) { RowOf(w[0], 0, 1).level = 0; },
         "Muzzle level 0 found where level 1 belongs"},
        {"a repeated level", [](auto& w) { RowOf(w[0], 4, 2).level = 1; }, "repeats Scope level 1"},
        {"too few levels",
         [](auto& w) {
             std::erase_if(w[0].rows, [](const RowPlan& r) { return r.type == 1 && r.level == 3; });
         },
         "Ammo has 2 levels, expected 3 to 5"},
        {"too many levels",
         [](auto& w) {
             // Levels 4 to 6 continue without a gap and with rising prices, so the count of 6 is
             // what is wrong.
             for (int level = 4; level <= 6; ++level) {
                 w[0].rows.push_back({5, level, 100 * level});
             }
         },
         "Clip has 6 levels, expected 3 to 5"},
        {"a row of no kind",
         [](auto& w) {
             // Type 9 lies outside the six kinds, 0 to 5.
             w[0].rows.push_back({9, 4, 900});
         },
         "Type: \"9\""},
        {"a free row", [](auto& w) { RowOf(w[0], 2, 1).price = 0; }, "Price must be above 0"},
        {"a level no dearer than the one below", [](auto& w) { RowOf(w[0], 2, 3).price = 200; },
         "Body level 3 costs no more than the level below"},
        {"low base stability", [](auto& w) { w[1].stability = 15; },
         "Weapons[1] \"Larkspur\": stability can fall to 15, below 20"},
        {"rows that drag stability down",
         [](auto& w) {
             // The losses add up over levels and kinds: 30 - 6 - 6 - 2 = 16.
             RowOf(w[0], 3, 1).stability = -6;
             RowOf(w[0], 3, 2).stability = -6;
             RowOf(w[0], 4, 1).stability = -2;
         },
         "stability can fall to 16, below 20"},
        {"a row that lengthens the reload", [](auto& w) { RowOf(w[0], 5, 1).reload = 0.2f; },
         "ReloadTime must not lengthen the reload"},
        {"a reload that reaches 0",
         [](auto& w) {
             // The three Clip levels add up: 0.25 - 3 * 0.1 is about -0.05, although no single row
             // takes the reload to 0.
             w[0].reload = 0.25f;
             for (int level = 1; level <= 3; ++level) {
                 RowOf(w[0], 5, level).reload = -0.1f;
             }
         },
         "reload time can fall to 0 or below"},
        {"a clip that empties", [](auto& w) { RowOf(w[1], 5, 2).clip = -5; },
         "the clip can end up holding no round"},
        {"no damage", [](auto& w) { w[0].damage = 0; }, "BaseDamage must be above 0"},
        {"a stronger weapon for fewer coins", [](auto& w) { w[1].cash = 0; },
         "Weapons[1] \"Larkspur\": is stronger than Weapons[0] \"AWM\""},
        {"a stronger weapon for fewer diamonds", [](auto& w) { w[0].diamond = 40; },
         "is stronger than Weapons[0] \"AWM\""},
    };
    for (const auto& c : cases) {
        // A new catalogue for each case, so changes do not pile up.
        auto weapons = SoundCatalogue();
        c.change(weapons);
        EXPECT_THAT(ValidateWeaponCatalogue(Build(weapons)), Contains(HasSubstr(c.problem)))
            << c.what;
    }
}

// Rows and weapons are named by position here, because an entry may have no name or may not even
// be an object. The check has to go on past such entries and report them instead of stopping.
TEST(WeaponCatalogueCheckTest, MalformedTextIsNamed) {
    const struct {
        const char* what;
        const char* text;
        const char* problem;
    } cases[] = {
        {"not an object", "[]", "no \"Weapons\" array"},
        {"no weapons", R"({"Weapons": []})", "holds no weapon"},
        {"a weapon that is no object", R"({"Weapons": [5]})", "Weapons[0]: is not an object"},
        {"no upgrades", R"({"Weapons": [{"Name": "AWM", "ID": 0, "Purchased": true}]})",
         "has no \"Upgrades\" array"},
        {"a mistyped member", R"({"Weapons": [{"Name": "AWM", "BaseDamage": "lots"}]})",
         "BaseDamage: \"lots\" is not a valid"},
        {"a row without a level",
         R"({"Weapons": [{"Name": "AWM", "Upgrades": [{"Type": 0, "Price": 5}]}]})",
         "Upgrades[0]: has no \"Level\""},
        {"a row that is no object", R"({"Weapons": [{"Name": "AWM", "Upgrades": [1]}]})",
         "Upgrades[0]: is not an object"},
    };
    // These texts leave out much of what a weapon needs, so other messages may stand beside the
    // expected one.
    for (const auto& c : cases) {
        EXPECT_THAT(ValidateWeaponCatalogue(Parsed(c.text)), Contains(HasSubstr(c.problem)))
            << c.what;
    }
}

}  // namespace
}  // namespace longshot
