/*
 * Feeds LevelTemplateCheck small levels, written as JSON into a temporary resource directory, and
 * compares the problem strings it returns. The tests start from a level that passes, break one
 * thing in it at a time and expect one message for it. Two more cover a catalogue in which a
 * mission has no level file, and a file that ends in the middle of its JSON.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AllComponents.h"
#include "mission/LevelTemplateCheck.h"
#include "mission/MissionFixture.h"
#include "platform/json/JsonParseResult.h"
#include "platform/log/Log.h"
#include "platform/resources/ResourceLoader.h"
#include "support/TempDir.h"

namespace longshot {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::LevelSpec;
using testing::StepSpec;
using testing::TargetSpec;
using Action = Enums::Action;

// Valid material indices are therefore 0 to 3, and kMaterials itself is the first one out of
// range, which the broken-rule table uses.
constexpr int kMaterials = 4;

// A level every rule is happy with: one target walking from one spawn point to another.
LevelSpec GoodLevel() {
    LevelSpec level;
    level.spawns = {{-10, 0, -10}, {10, 0, 10}};
    // Both route points and both spawn points lie inside the floor, which spans -20 to 20 in x and
    // z, and the route opens with Spawn.
    level.targets = {TargetSpec{{{Action::Spawn, {-5, 0, 0}}, {Action::Walk, {5, 0, 0}}}, 0}};
    return level;
}

class LevelTemplateCheckTest : public ::testing::Test {
  protected:
    std::vector<std::string> Check(const LevelSpec& level) {
        // The path is the same on every call, so the loop over broken levels relies on this write
        // replacing the level before it.
        dir.Write("Levels/0/0/0.json", testing::LevelJson(level));
        return Checker().CheckTemplate("Levels/0/0/0");
    }
    LevelTemplateCheck Checker() {
        return LevelTemplateCheck(resources, &RegisterAllComponents, kMaterials);
    }

    // The declaration order matters: resources is built from dir and log, so both have to be
    // constructed before it and destroyed after it.
    testing::TempDir dir;
    Log log;
    ResourceLoader resources{dir.path(), log};
};

TEST_F(LevelTemplateCheckTest, AGoodLevelPasses) {
    EXPECT_THAT(Check(GoodLevel()), ElementsAre());
}

TEST_F(LevelTemplateCheckTest, EachBrokenRuleIsNamedWithItsTemplate) {
    const struct {
        const char* what;
        std::function<void(LevelSpec&)> breakIt;
        const char* problem;
    } cases[] = {
        {"no player position", [](LevelSpec& l) { l.playerPos = false; },
         "needs exactly one object tagged \"PlayerPos\", has 0"},
        {"an empty route", [](LevelSpec& l) { l.targets[0].route.clear(); },
         "target definition \"Target0\" has an empty route"},
        {"a route that does not start with Spawn",
         [](LevelSpec& l) { l.targets[0].route[0].type = Action::Walk; },
         "target definition \"Target0\": the route must start with a Spawn step"},
        {"a material outside the scene's",
         [](LevelSpec& l) { l.targets[0].materialIndex = kMaterials; },
         "MaterialIndex 4 is outside the scene's 4 materials"},
        {"two targets in one material", [](LevelSpec& l) { l.targets.push_back(l.targets[0]); },
         "target definition \"Target1\": MaterialIndex 0 is taken by another definition"},
        {"a route point off the ground",
         [](LevelSpec& l) {
             // The floor ends at x = 20, so this point lies 40 m beyond its edge. Steps count from
             // 0, which makes the moved one step 1 in the message.
             l.targets[0].route[1].at = {60, 0, 0};
         },
         "route step 1 at (60.000000, 0.000000, 0.000000) cannot be walked to from \"Spawn0\""},
        {"no spawn point", [](LevelSpec& l) { l.spawns.clear(); },
         "has no object tagged \"Spawn\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelSpec level = GoodLevel();
        c.breakIt(level);
        const auto problems = Check(level);
        // One problem exactly: breaking one rule must not set off another. The assertion also
        // guards the problems[0] reads that follow.
        ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
        EXPECT_THAT(problems[0], HasSubstr("Levels/0/0/0: "));
        EXPECT_THAT(problems[0], HasSubstr(c.problem));
    }
}

TEST_F(LevelTemplateCheckTest, EveryMissionOfTheCatalogueNeedsItsTemplate) {
    // Mission 0 gets a file and mission 1 does not, so mission 1 has to be the single problem,
    // named by its city, group and mission ids.
    dir.Write("Levels/0/0/0.json", testing::LevelJson(GoodLevel()));
    auto catalogue = JsonNode::Parse(R"({"Cities": [{"Name": "C", "Id": 0, "MissionGroups": [
        {"Name": "G", "Id": 0, "Missions": [{"Name": "Here", "Id": 0}, {"Name": "Gone", "Id": 1}]}]}]})");
    ASSERT_TRUE(catalogue);
    EXPECT_THAT(Checker().CheckCatalogue(catalogue.root()),
                ElementsAre("Levels/0/0/1: mission \"Gone\" has no level template"));
}

TEST_F(LevelTemplateCheckTest, ALevelThatDoesNotParseIsOneProblem) {
    dir.Write("Levels/0/0/0.json", "{\"objects\": [");
    const auto problems = Checker().CheckTemplate("Levels/0/0/0");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0], HasSubstr("Levels/0/0/0: no level template could be made"));
}

}  // namespace
}  // namespace longshot
