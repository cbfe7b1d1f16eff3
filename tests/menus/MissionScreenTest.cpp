/*
 * Checks the mission screen through its packaged scene: tests click buttons by name, step a frame
 * and read the texts, button states, maps, log lines and active scene that result. Progress,
 * energy and weapon damage are set directly on the managers. A test that writes to a mission or
 * weapon behind the screen's back then calls OnMissionChanged() or moves to another mission, so
 * that the screen draws again. Scene loads and map slides need further frames, hence the extra
 * Step() and SettleMaps() calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/LanguageManager.h"
#include "content/LevelsManager.h"
#include "economy/EnergyManager.h"
#include "menus/MissionScreenController.h"
#include "menus/MissionScreenFixture.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace longshot {
namespace {

class MissionScreenTest : public testing::MissionScreenFixture {
  protected:
    void Click(std::string_view name) {
        // A button that is not interactable refuses the click, which fails the test here. The
        // assertion leaves just this helper, so the test itself goes on.
        ASSERT_TRUE(ButtonOf(name).Click()) << name;
        Step();
    }
    std::vector<std::string> MapsShown() {
        std::vector<std::string> names;
        // Names come in child order and include maps still sliding out, so comparing with a single
        // name also proves that the older maps are gone.
        for (GameObject* map : Named("MapLayer").children()) {
            names.push_back(map->name());
        }
        return names;
    }
    std::string Scene() { return engine().scenes().activeScene(); }
};

TEST_F(MissionScreenTest, OpensWithoutProgressOnTheFirstMissionOfTheFirstCity) {
    Open();
    const Mission& first = levels().Cities().front().MissionGroups.front().Missions.front();
    EXPECT_EQ(TextOf("CitySelect").text(), "Saltmere");
    EXPECT_EQ(TextOf("LevelHeader").text(), first.Name);
    EXPECT_EQ(TextOf("MissionGoal").text(), first.Goal);
    EXPECT_EQ(TextOf("MissionDescription").text(), first.Description);
    EXPECT_EQ(TextOf("LevelNumberText").text(), "1/3");
    EXPECT_EQ(TextOf("EnergyConsumeText").text(), std::to_string(first.EnergyConsume));
    EXPECT_EQ(TextOf("RewardCoinText").text(), std::to_string(first.FirstReward.Coin));
    EXPECT_FALSE(Shown("CompletedText"));
    EXPECT_FALSE(ButtonOf("LevelBack").interactable());
    EXPECT_TRUE(ButtonOf("LevelNext").interactable());
    EXPECT_FALSE(ButtonOf("CityBack").interactable());
    EXPECT_TRUE(ButtonOf("CityNext").interactable());
    EXPECT_TRUE(ButtonOf("StartBtn").interactable());
    EXPECT_FALSE(Shown("LockedMark"));
    EXPECT_TRUE(Shown("MissionDetail"));
    EXPECT_EQ(MapsShown(), std::vector<std::string>{"MapSaltmere"});
}

TEST_F(MissionScreenTest, MissionTwoIsLockedUntilMissionOneIsCompleted) {
    Open();
    Click("LevelNext");
    EXPECT_EQ(TextOf("LevelNumberText").text(), "2/3");
    EXPECT_FALSE(ButtonOf("StartBtn").interactable());
    EXPECT_TRUE(Shown("LockedMark"));
    EXPECT_FALSE(ButtonOf("StartBtn").Click());

    // Mission 1 completed, as a won mission marks it.
    ASSERT_TRUE(levels().SelectMissionWithIds(0, 0, 0).ok());
    levels().ActiveMission().Completed = true;
    Click("LevelNext");
    EXPECT_EQ(TextOf("LevelNumberText").text(), "2/3");
    EXPECT_TRUE(ButtonOf("StartBtn").interactable());
    EXPECT_FALSE(Shown("LockedMark"));
}

TEST_F(MissionScreenTest, TheLastMissionAndTheLastCityCannotStepOn) {
    Open();
    Click("LevelNext");
    Click("LevelNext");
    EXPECT_EQ(TextOf("LevelNumberText").text(), "3/3");
    EXPECT_FALSE(ButtonOf("LevelNext").interactable());
    EXPECT_TRUE(ButtonOf("LevelBack").interactable());
    // The mission counter stood at 3/3 before these clicks, so the 1/3 checked below shows that a
    // change of city starts over at a first mission.
    Click("CityNext");
    Click("CityNext");
    EXPECT_EQ(TextOf("CitySelect").text(), "Orvanne");
    EXPECT_FALSE(ButtonOf("CityNext").interactable());
    EXPECT_TRUE(ButtonOf("CityBack").interactable());
    EXPECT_EQ(TextOf("LevelNumberText").text(), "1/3");
}

TEST_F(MissionScreenTest, ReopeningSkipsCompletedMissionsWhichShowTheReplayRewardAndTheMark) {
    Open();
    Complete(0, 0, 0);
    // Loading the scene again makes the screen choose its mission afresh: with mission one
    // completed it opens on 2/3, and LevelBack is needed to see the completed one.
    Open();
    EXPECT_EQ(TextOf("LevelNumberText").text(), "2/3");
    Click("LevelBack");
    const Mission& first = levels().ActiveMission();
    ASSERT_TRUE(first.Completed);
    EXPECT_EQ(TextOf("RewardCoinText").text(), std::to_string(first.ReplayReward.Coin));
    // If both rewards paid the same coins, the text check above could not tell which of them is
    // shown.
    EXPECT_NE(first.ReplayReward.Coin, first.FirstReward.Coin);
    EXPECT_TRUE(Shown("CompletedText"));
}

TEST_F(MissionScreenTest, WithoutEnergyStartOpensTheEnergyPopupAndLogsNothing) {
    Open();
    energy().SetEnergy(0);
    // The count is taken before the click, so the comparison below catches any event that the
    // refused start might log.
    const std::size_t events = EventsLogged();
    Click("StartBtn");
    Step(3);
    EXPECT_EQ(CountNamed("EnergyBuyPopup"), 1u);
    EXPECT_EQ(energy().Energy(), 0);
    EXPECT_EQ(EventsLogged(), events);
    EXPECT_EQ(Scene(), "MissionScreen");
}

TEST_F(MissionScreenTest, StartSpendsOnePointWhateverTheShownCostAndLoadsTheLoadingScene) {
    Open();
    energy().SetEnergy(4);
    // A shown cost above one changes nothing: a start always spends a single point.
    levels().ActiveMission().EnergyConsume = 3;
    // The cost was written straight into the mission, so the screen has to be told before its text
    // can show 3.
    levels().OnMissionChanged();
    ASSERT_EQ(TextOf("EnergyConsumeText").text(), "3");
    Click("StartBtn");
    // Of 4 points 3 remain. Spending the shown cost of 3 would have left 1.
    EXPECT_EQ(energy().Energy(), 3);
    EXPECT_TRUE(EventLogged("Start_Game_Button_MissionScreen"));
    Step(3);
    EXPECT_EQ(Scene(), "Loading");
    EXPECT_EQ(CountNamed("EnergyBuyPopup"), 0u);
}

TEST_F(MissionScreenTest, TheWarningShowsOnlyWhenTheTargetsOutlastOneShot) {
    Open();
    const int health = levels().ActiveMission().Health;
    struct Case {
        int damage;
        bool warns;
    };
    // The three cases sit around the boundary: one point below the mission's health warns, while
    // damage equal to the health is already enough for one shot and does not.
    for (const Case& c : {Case{health - 1, true}, Case{health, false}, Case{health + 1, false}}) {
        SCOPED_TRACE("damage " + std::to_string(c.damage) + " against health " +
                     std::to_string(health));
        SetWeaponDamage(c.damage);
        levels().OnMissionChanged();
        EXPECT_EQ(Shown("DamageRecommendedBtn"), c.warns);
    }
}

TEST_F(MissionScreenTest, TheWeakWeaponPopupLeadsToTheWeaponsOrCloses) {
    Open();
    // A damage of 1 keeps the weapon below the mission's health, so the warning button is there to
    // be clicked.
    SetWeaponDamage(1);
    levels().OnMissionChanged();
    Click("DamageRecommendedBtn");
    ASSERT_EQ(CountNamed("DamageAlertPopup"), 1u);
    Click("CloseBtn");
    EXPECT_EQ(CountNamed("DamageAlertPopup"), 0u);
    Click("DamageRecommendedBtn");
    Click("GoToArsenalBtn");
    Step(3);
    EXPECT_EQ(Scene(), "WeaponScreen");
}

TEST_F(MissionScreenTest, EveryButtonLogsItsEventFirst) {
    struct Case {
        const char* button;
        const char* event;
        const char* scene;
    };
    // The order matters: each back button is disabled until its next button has been used, and
    // BackBtn comes last because it leaves the screen.
    const Case cases[] = {
        {"CityNext", "NextCity_Button_MissionScreen", "MissionScreen"},
        {"CityBack", "PreviousCity_Button_MissionScreen", "MissionScreen"},
        {"LevelNext", "NextMission_Button_MissionScreen", "MissionScreen"},
        {"LevelBack", "PreviousMission_Button_MissionScreen", "MissionScreen"},
        {"BackBtn", "Back_Button_MissionScreen", "WeaponScreen"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The event must be absent beforehand, otherwise the check after the click could be met by
        // an earlier line.
        EXPECT_FALSE(EventLogged(c.event));
        Click(c.button);
        EXPECT_TRUE(EventLogged(c.event));
        Step(2);
        EXPECT_EQ(Scene(), c.scene);
    }
}

TEST_F(MissionScreenTest, ACityStepSlidesTheNewMapInAndLeavesOnlyIt) {
    Open();
    // The opening slide has to finish first, so that the city step leaves exactly two maps: the
    // old one at index 0 and the new one at index 1.
    ASSERT_TRUE(SettleMaps());
    Click("CityNext");
    ASSERT_EQ(screen().Maps.size(), 2u);
    const float newest = screen().Maps[1]->transform().localPosition().x;
    // One frame into the slide the new map is already closer than its entry offset but not yet at
    // zero, and the old map moves with it at a fixed distance of kMapTrail.
    EXPECT_GT(newest, 0);
    EXPECT_LT(newest, MissionScreenController::kMapEntry);
    EXPECT_FLOAT_EQ(screen().Maps[0]->transform().localPosition().x,
                    newest - MissionScreenController::kMapTrail);
    ASSERT_TRUE(SettleMaps());
    EXPECT_EQ(MapsShown(), std::vector<std::string>{"MapKessling"});
    EXPECT_EQ(screen().LastMap->transform().localPosition(), glm::vec3(0));
    // That city never shows the detail panel; the others do.
    EXPECT_FALSE(Shown("MissionDetail"));
    Click("CityBack");
    ASSERT_TRUE(SettleMaps());
    EXPECT_EQ(MapsShown(), std::vector<std::string>{"MapSaltmere"});
    EXPECT_TRUE(Shown("MissionDetail"));
}

TEST_F(MissionScreenTest, AGroupButtonOnTheMapPicksThatGroupsFirstIncompleteMission) {
    Open();
    Click("MissionGroup1Btn");
    EXPECT_EQ(levels().ActiveMissionGroup().Id, 1);
    // No mission has been completed in this run, so the group's first incomplete mission is simply
    // its first one.
    const Mission& first = levels().ActiveMissionGroup().Missions.front();
    EXPECT_EQ(TextOf("LevelHeader").text(), first.Name);
    EXPECT_EQ(TextOf("LevelNumberText").text(), "1/3");
    EXPECT_EQ(TextOf("CitySelect").text(), "Saltmere");

    // An id the city does not hold changes nothing.
    screen().ChangeMissionGroup(7);
    Step();
    EXPECT_EQ(levels().ActiveMissionGroup().Id, 1);
    EXPECT_EQ(TextOf("LevelHeader").text(), first.Name);
}

TEST_F(MissionScreenTest, ALanguageSwitchRelabelsTheMissionAndTheFixedTexts) {
    Open();
    const std::string english = TextOf("LevelHeader").text();
    LanguageManager& language = *LanguageManager::Instance();
    ASSERT_TRUE(language.ChangeLanguage(1).ok());
    Step();
    // Matching the manager's text is not enough by itself, since both could still be English. The
    // comparison with the text saved before the switch rules that out.
    EXPECT_NE(TextOf("LevelHeader").text(), english);
    EXPECT_EQ(TextOf("LevelHeader").text(), levels().ActiveMission().Name);
    EXPECT_EQ(TextOf("MissionDescription").text(), levels().ActiveMission().Description);
    EXPECT_EQ(TextOf("StartBtnLabel").text(), language.Word("start"));
    EXPECT_EQ(TextOf("EnergyCostLabel").text(), language.Word("energy_cost"));
    EXPECT_NE(TextOf("EnergyCostLabel").text(), "Energy cost");
    // The city's map is made again and slides in over the old one.
    ASSERT_TRUE(SettleMaps());
    EXPECT_EQ(MapsShown(), std::vector<std::string>{"MapSaltmere"});
}

TEST_F(MissionScreenTest, MissingTemplatesAreLoggedAndTheScreenCarriesOn) {
    Open();
    City nowhere;
    nowhere.Name = "Nowhere";
    // A city with nothing but a name leads to a template path that does not exist. The count below
    // shows that the map already on the screen is kept.
    screen().UpdateCity(nowhere);
    EXPECT_TRUE(engine().log().Contains("city map \"Maps/Nowhere\" could not be made"));
    EXPECT_EQ(screen().Maps.size(), 1u);

    // With no energy left the start button takes the popup path, which now points at a template
    // that cannot be made.
    screen().EnergyBuyPopup = "Popups/Nothing";
    energy().SetEnergy(0);
    Click("StartBtn");
    EXPECT_TRUE(engine().log().Contains("popup \"Popups/Nothing\" could not be made"));
    EXPECT_EQ(Scene(), "MissionScreen");
}

}  // namespace
}  // namespace longshot
