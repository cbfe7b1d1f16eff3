/*
 * Checks the packaged mission catalogues as content: their size, the rise in difficulty against
 * what the weapons can do, and the agreement between languages. Structure and language checks work
 * on the raw JSON, while size and difficulty are read through managers added to engine objects, so
 * they see the records as loaded. The difficulty test flattens cities and groups into one play
 * order and sets target health against weapon damage before and after upgrades.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "content/LevelsManager.h"
#include "content/MissionCatalogueCheck.h"
#include "content/Weapon.h"
#include "content/WeaponsManager.h"
#include "platform/json/JsonNode.h"
#include "support/GameFixture.h"

namespace longshot {
namespace {

using ::testing::IsEmpty;

// The packaged English catalogue, as the game plays it.
class LevelsContentTest : public testing::GameFixture {
  protected:
    JsonNode Resource(std::string_view name) {
        const auto root = engine().resources().LoadJson(name);
        EXPECT_TRUE(root.has_value()) << name;
        // A failed load is already reported above; the default node lets the test go on without
        // reading an empty optional.
        return root.value_or(JsonNode());
    }

    // The pointers lead into the manager's own lists, so they are valid only while those lists
    // stay unchanged.
    std::vector<const Mission*> MissionsInOrder(const LevelsManager& levels) {
        std::vector<const Mission*> missions;
        for (const City& city : levels.Cities()) {
            for (const MissionGroup& group : city.MissionGroups) {
                for (const Mission& mission : group.Missions) {
                    missions.push_back(&mission);
                }
            }
        }
        return missions;
    }

    // The weapon with every level of every kind bought.
    static int FullyUpgradedDamage(Weapon weapon) {
        // The weapon is a copy, so these levels never reach the caller's record. The last row's
        // key is taken as the top level; a kind without rows keeps its level.
        for (const auto& [kind, rows] : weapon.WeaponUpgrades) {
            if (!rows.empty()) {
                weapon.UpgradeLevels[kind] = rows.rbegin()->first;
            }
        }
        return weapon.Damage();
    }
};

TEST_F(LevelsContentTest, TheEnglishCatalogueIsSoundAndLargeEnough) {
    EXPECT_THAT(ValidateMissionCatalogue(Resource("levels-en")), IsEmpty());
    LevelsManager& levels = engine().CreateObject("MainParent").AddComponent<LevelsManager>();
    // Together the three minimums ask for at least 3 * 2 * 3 = 18 missions.
    ASSERT_GE(levels.Cities().size(), 3u);
    for (const City& city : levels.Cities()) {
        EXPECT_GE(city.MissionGroups.size(), 2u) << city.Name;
        for (const MissionGroup& group : city.MissionGroups) {
            EXPECT_GE(group.Missions.size(), 3u) << city.Name << " / " << group.Name;
        }
    }
    EXPECT_EQ(levels.ActiveCity().Id, 0);
    EXPECT_EQ(levels.ActiveMission().Id, 0);
}

TEST_F(LevelsContentTest, TargetsToughenSoThatTheStartingRifleOnlyWinsTheEarlyMissions) {
    const LevelsManager& levels = engine().CreateObject("MainParent").AddComponent<LevelsManager>();
    const WeaponsManager& weapons = engine().CreateObject("Weapons").AddComponent<WeaponsManager>();
    const auto missions = MissionsInOrder(levels);
    ASSERT_FALSE(missions.empty());
    // Neighbours are compared across group and city borders too; equal health passes.
    for (std::size_t i = 1; i < missions.size(); ++i) {
        EXPECT_GE(missions[i]->Health, missions[i - 1]->Health) << missions[i]->Name;
    }

    const Weapon* starter = weapons.GetWeaponWithName(WeaponsManager::kDefaultWeaponName);
    ASSERT_NE(starter, nullptr);
    EXPECT_GE(starter->Damage(), missions.front()->Health) << "the first mission needs no upgrade";
    // Damage equal to health counts as enough, hence the strict bound: against health 100 the
    // upgraded starter may reach 99 at most.
    EXPECT_LT(FullyUpgradedDamage(*starter), missions.back()->Health)
        << "the last mission needs a better rifle";
    int strongest = 0;
    for (const Weapon& weapon : weapons.AllWeapons) {
        strongest = std::max(strongest, FullyUpgradedDamage(weapon));
    }
    EXPECT_GE(strongest, missions.back()->Health) << "the last mission can be won";
}

TEST_F(LevelsContentTest, EveryLanguageVersionMatchesTheEnglishOne) {
    const JsonNode english = Resource("levels-en");
    const JsonNode languages = Resource("languages")["Languages"];
    int compared = 0;
    for (std::size_t i = 0; i < languages.Count(); ++i) {
        const std::string name = languages[i]["LevelJsonName"].ReadString("");
        // Whether each language has its file is the language check's business.
        if (name == "levels-en" || !engine().resources().Exists(name)) {
            continue;
        }
        EXPECT_THAT(ValidateMissionCatalogue(Resource(name)), IsEmpty()) << name;
        EXPECT_THAT(CompareMissionCatalogues(english, "levels-en", Resource(name), name), IsEmpty())
            << name;
        ++compared;
    }
    // Skipping keeps a run that compared nothing from being reported as a pass.
    if (compared == 0) {
        GTEST_SKIP() << "no other language has its mission catalogue yet";
    }
}

}  // namespace
}  // namespace longshot
