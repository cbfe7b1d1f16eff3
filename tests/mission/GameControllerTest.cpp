/*
 * Starts missions from level templates built in code and checks what the controller makes of them:
 * the player's place, the bodies and looks of the targets, the passers-by and the handling of
 * content it cannot use. StartMission takes a LevelSpec, a list of materials and the mission's
 * ids, and later frames let the set-up finish and the routes run. Target definitions, tagged
 * "TargetData", lead to their bodies through TargetObj, which also works while a body is hidden.
 * The parameterised suite at the end feeds in broken content and expects a log line and an idle
 * mission.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "aiming/PlayerLookLimit.h"
#include "content/LevelsManager.h"
#include "mission/Citizen.h"
#include "mission/GameController.h"
#include "mission/GamePlay.h"
#include "mission/MissionFixture.h"
#include "mission/TargetScript.h"
#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/render/OutlineEffect.h"
#include "platform/render/OutlineTrigger.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"

namespace longshot {
namespace {

using Action = Enums::Action;
using testing::LevelSpec;
using testing::NamedMaterials;
using testing::TargetSpec;

// Reduces materials to their names in the given order, so a failed comparison prints something
// readable and also catches a changed order.
std::vector<std::string> Names(const std::vector<Material>& materials) {
    std::vector<std::string> names;
    for (const Material& material : materials) {
        names.push_back(material.Name);
    }
    return names;
}

// The body must have a renderer somewhere below it, as the result of the search is used unchecked.
const Material& Worn(const GameObject& body) {
    return body.GetComponentInChildren<SkinnedMeshRenderer>(true)->material;
}

// A target that appears at once and then stands.
TargetSpec Standing(int materialIndex, glm::vec3 at = {0, 0, 0}) {
    // Both route steps share one place, so the target has nowhere to walk and stays where it
    // appeared.
    return TargetSpec{{{Action::Spawn, at}, {Action::Speak, at}}, materialIndex};
}

class GameControllerTest : public testing::MissionFixture {};

TEST_F(GameControllerTest, CreatesTheActiveMissionsTemplatePlacesThePlayerAndLogsTheStart) {
    LevelSpec level;
    GameController& controller = StartMission(level, NamedMaterials(1), 0, 1, 3);
    // The three ids passed to StartMission become the path in the same order: 0, 1, 3 gives
    // "Levels/0/1/3".
    EXPECT_EQ(controller.TemplatePath(), "Levels/0/1/3");
    EXPECT_TRUE(Logged("Logging an Event: Levels/0/1/3"));
    ASSERT_TRUE(controller.PlayerPos);
    EXPECT_EQ(player().transform().position(), level.playerPosAt);
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped before comparing.
    EXPECT_GT(std::abs(glm::dot(player().transform().rotation(),
                                controller.PlayerPos->transform().rotation())),
              0.9999f);
    EXPECT_EQ(controller.PlayerPos->GetComponent<PlayerLookLimit>()->left, 40);
}

TEST_F(GameControllerTest, EveryTargetGetsABodyAndItsOwnLookAndCiviliansTheRest) {
    LevelSpec level;
    level.spawns = {{4, 0, 4}};
    level.targets = {Standing(1, {0, 0, 0}), Standing(3, {2, 0, 0})};
    // Tests that read gamePlay() pass true as the last argument.
    GameController& controller = StartMission(level, NamedMaterials(5), 0, 1, 0, true);
    Step();
    ASSERT_TRUE(controller.IsReady());
    EXPECT_EQ(gamePlay().totalenemies, 2) << "the set-up's count replaces the layout's";
    // Five looks minus the claimed indexes 1 and 3 leave 0, 2 and 4 for civilians, in their old
    // order.
    EXPECT_EQ(Names(controller.CitizenMaterials),
              (std::vector<std::string>{"Look0", "Look2", "Look4"}));
    // A claimed material leaves an empty slot and is not erased, so the indexes of the other
    // definitions still point at the right entries.
    EXPECT_TRUE(controller.Materials[1].empty());
    EXPECT_TRUE(controller.Materials[3].empty());

    auto definitions = engine().FindGameObjectsWithTag("TargetData");
    ASSERT_EQ(definitions.size(), 2u);
    const char* looks[] = {"Look1", "Look3"};
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        SCOPED_TRACE(looks[i]);
        TargetScript& definition = DefinitionOf(*definitions[i]);
        ASSERT_TRUE(definition.TargetObj);
        GameObject& body = *definition.TargetObj.get();
        EXPECT_EQ(body.tag(), "Target");
        // Body names count from 1, so the definition at index 0 owns "Target1".
        EXPECT_EQ(body.name(), "Target" + std::to_string(i + 1)) << "the driver's name for it";
        EXPECT_EQ(Worn(body).Name, looks[i]);
        EXPECT_EQ(definition.CitizenScript->Health, 100) << "the mission's health";
        EXPECT_TRUE(definition.CitizenScript->arrowObj->activeSelf());
        EXPECT_TRUE(body.GetComponent<OutlineTrigger>()->enabled());
        EXPECT_TRUE(body.GetComponent<OutlineEffect>()->enabled());
    }
    EXPECT_TRUE(gamePlay().lerpCamTarget ==
                DefinitionOf(*definitions[1]).CitizenScript->targetCamPos)
        << "the last target processed wins, also over the layout's anchor";

    // Six passers-by share three free looks, so looks have to repeat; the claimed ones must still
    // not turn up.
    for (int i = 0; i < 6; ++i) {
        controller.Spawn();
    }
    Step();
    std::vector<std::string> passersBy;
    for (GameObject* passerBy : engine().FindGameObjectsWithTag("Flesh/Civilian")) {
        passersBy.push_back(passerBy->name());
        EXPECT_TRUE(passerBy->activeSelf());
        EXPECT_NE(Worn(*passerBy).Name, "Look1");
        EXPECT_NE(Worn(*passerBy).Name, "Look3");
    }
    // The full list also shows that nobody else was spawned and that the numbering has no gaps.
    EXPECT_EQ(passersBy, (std::vector<std::string>{"Passerby1", "Passerby2", "Passerby3",
                                                   "Passerby4", "Passerby5", "Passerby6"}));
}

TEST_F(GameControllerTest, ABodyStaysHiddenUntilItsRouteShowsIt) {
    LevelSpec level;
    // The wait of 4 s comes before the spawn step. 38 frames of 0.1 s make 3.8 s, so the body
    // exists but is still inactive, and a few more frames bring it out at the spawn step's place.
    level.targets = {TargetSpec{
        {{Action::Wait, {0, 0, 0}, 4}, {Action::Spawn, {1, 0, 1}}, {Action::Speak, {1, 0, 1}}}, 0}};
    GameController& controller = StartMission(level, NamedMaterials(1));
    Step(38);
    ASSERT_EQ(Bodies().size(), 0u) << "a hidden body is not found by its tag";
    GameObject* definition = engine().FindWithTag("TargetData");
    GameObject& body = *DefinitionOf(*definition).TargetObj.get();
    EXPECT_FALSE(body.activeSelf());
    ASSERT_TRUE(StepUntil([&] { return body.activeSelf(); }, 10));
    EXPECT_TRUE(testing::Near(body.transform().position(), {1, 0, 1}));
    EXPECT_TRUE(controller.IsReady());
}

TEST_F(GameControllerTest, WithoutTargetsTheCountIsZeroAndCiviliansKeepEveryMaterial) {
    GameController& controller = StartMission(LevelSpec{}, NamedMaterials(3), 0, 1, 0, true);
    Step();
    EXPECT_TRUE(controller.IsReady());
    EXPECT_EQ(gamePlay().totalenemies, 0);
    // No index is claimed, so the civilians' list equals the whole input, order included.
    EXPECT_EQ(Names(controller.CitizenMaterials), Names(NamedMaterials(3)));
}

// A mission that cannot be played must not strand the player at its briefing.
TEST_F(GameControllerTest, OnlyAMissionThatCannotBePlayedGoesBackToTheMissionScreen) {
    // An empty scene is enough: the test needs a registered name that can become active, not its
    // content.
    engine().scenes().Register("MissionScreen", [](Engine&) {});
    // The playable case has to come first. The log keeps its lines and the scene stays changed, so
    // the return to the mission screen would otherwise still be visible in the playable case.
    for (bool playable : {true, false}) {
        SCOPED_TRACE(playable ? "playable" : "no template");
        if (playable) {
            LevelSpec level;
            level.targets.push_back(Standing(0));
            StartMission(level, NamedMaterials(1), 0, 1, 0);
        } else {
            // The selection itself succeeds, so the mission is in the catalogue; what it lacks is
            // a template at "Levels/1/2/0".
            ASSERT_TRUE(levels().SelectMissionWithIds(1, 2, 0).ok());
            engine().CreateObject("GameController").AddComponent<GameController>();
        }
        Step();
        EXPECT_EQ(engine().scenes().activeScene() == "MissionScreen", !playable);
        EXPECT_EQ(Logged("GameController: mission \"Levels/1/2/0\" cannot be played; back to "
                         "\"MissionScreen\""),
                  !playable);
    }
}

// One kind of unusable content. `indexes` holds the MaterialIndex of each target, `materials` is
// how many materials are supplied, and `logged` is a part of the expected line. With
// `writeTemplate` false the fields between it and `logged` are not read.
struct FaultCase {
    const char* name;
    bool writeTemplate;
    bool playerPos;
    std::vector<int> indexes;
    int materials;
    const char* logged;
};

class GameControllerFaultTest : public GameControllerTest,
                                public ::testing::WithParamInterface<FaultCase> {};

TEST_P(GameControllerFaultTest, IsLoggedNamingTheTemplateAndLeavesTheMissionIdle) {
    const FaultCase& c = GetParam();
    GameController* controller = nullptr;
    if (c.writeTemplate) {
        LevelSpec level;
        level.playerPos = c.playerPos;
        for (int index : c.indexes) {
            level.targets.push_back(Standing(index));
        }
        controller = &StartMission(level, NamedMaterials(c.materials), 0, 1, 2);
    } else {
        ASSERT_TRUE(levels().SelectMissionWithIds(1, 2, 0).ok());
        controller = &engine().CreateObject("GameController").AddComponent<GameController>();
    }
    // Targets made by Standing() appear at once, so 20 frames would be ample for a body to show up
    // if the mission had started after all.
    Step(20);
    EXPECT_FALSE(controller->IsReady());
    EXPECT_TRUE(Logged(c.logged)) << "expected a line with: " << c.logged;
    EXPECT_TRUE(Logged("the mission stays idle"));
    EXPECT_TRUE(Bodies().empty());
    EXPECT_TRUE(engine().FindGameObjectsWithTag("Target").empty());
    // Definitions may well be present, since they belong to the template, but none of their routes
    // may have begun. Without a template there is nothing to loop over.
    for (GameObject* definition : engine().FindGameObjectsWithTag("TargetData")) {
        EXPECT_FALSE(DefinitionOf(*definition).IsStarted);
    }
}

// Definitions count from 0 in these messages, so "Target1" is the second entry of `indexes`. With
// 3 materials the valid indexes are 0 to 2: {0, 5} fails on the 5, and {2, 2} fails on the second
// claim. In the last row index 1 is also out of range for one material, yet the line about the
// counts is expected. GoogleTest needs the names to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Content, GameControllerFaultTest,
    ::testing::Values(
        FaultCase{"no_template", false, true, {}, 1, "level template \"Levels/1/2/0\" could not"},
        FaultCase{"no_player_position",
                  true,
                  false,
                  {},
                  1,
                  "level template \"Levels/0/1/2\" has no object tagged \"PlayerPos\""},
        FaultCase{"index_outside",
                  true,
                  true,
                  {0, 5},
                  3,
                  "\"Target1\": MaterialIndex 5 is outside the 3 materials"},
        FaultCase{
            "index_shared", true, true, {2, 2}, 3, "\"Target1\": MaterialIndex 2 is already taken"},
        FaultCase{"fewer_materials_than_targets",
                  true,
                  true,
                  {0, 1},
                  1,
                  "\"Levels/0/1/2\" has 2 target definitions but only 1 materials"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace longshot
