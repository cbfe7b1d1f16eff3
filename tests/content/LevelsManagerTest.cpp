/*
 * Tests how a mission catalogue and saved progress become one set of records with an active city,
 * group and mission, and how moves, saves and re-reads change them. A test builds a small
 * catalogue as JSON text, writes it to a temporary directory and opens a manager that reads it on
 * creation, so files and saved prefs have to be in place before that. Results are compared as
 * short texts: the ids of the selection, one character per mission for progress, and the events
 * heard. A restart keeps the directory and the prefs, which is how the tests see what was really
 * saved.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/LevelsManager.h"
#include "platform/json/JsonNode.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace longshot {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Group ids start here so that a lookup by id can never pass for a lookup by position.
constexpr int kFirstGroupId = 10;

// Missions per group, per city: {{2, 1}} is one city with two groups of two and one missions.
using Shape = std::vector<std::vector<int>>;

// A small catalogue in the packaged format, numbers and flags quoted as the game's writer does.
// Mission names read "<language> <city>/<group position>/<mission>".
struct Catalogue {
    // Missions "c/g/m" and groups "c/g" (by position) marked Completed in the file.
    Catalogue(Shape shape, std::set<std::string> completedMissions = {},
              std::set<std::string> completedGroups = {})
        : shape(std::move(shape)),
          completedMissions(std::move(completedMissions)),
          completedGroups(std::move(completedGroups)) {}

    // Changes only the mission names and descriptions. Ids, shape and flags stay the same, so two
    // languages of one shape can be told apart after a re-read by their texts alone. Returns the
    // object so that Text() can be chained to it.
    Catalogue& In(std::string name) {
        language = std::move(name);
        return *this;
    }

    Shape shape;
    std::set<std::string> completedMissions;
    std::set<std::string> completedGroups;
    std::string language = "en";

    std::string Text() const {
        // City and mission ids equal their positions, group ids are the position plus 10. Shape
        // {{2, 1}} gives city 0 with group "0/0" of id 10, holding missions "0/0/0" and "0/0/1",
        // and group "0/1" of id 11, holding "0/1/0". The completed sets are matched against these
        // position texts, so group 11 is named "0/1" there.
        JsonNode cities = JsonNode::MakeArray();
        for (std::size_t c = 0; c < shape.size(); ++c) {
            JsonNode groups = JsonNode::MakeArray();
            for (std::size_t g = 0; g < shape[c].size(); ++g) {
                const std::string group = std::to_string(c) + "/" + std::to_string(g);
                JsonNode missions = JsonNode::MakeArray();
                for (int m = 0; m < shape[c][g]; ++m) {
                    missions.Add(MissionObject(group + "/" + std::to_string(m), m));
                }
                JsonNode object = JsonNode::MakeObject();
                object.Set("Name", "Group " + group)
                    .Set("Id", kFirstGroupId + static_cast<int>(g))
                    .Set("Completed", completedGroups.contains(group))
                    .Set("ShowTarget", true)
                    .Set("Missions", missions);
                groups.Add(object);
            }
            JsonNode city = JsonNode::MakeObject();
            city.Set("Name", "City " + std::to_string(c))
                .Set("Id", static_cast<int>(c))
                .Set("MissionGroups", groups);
            cities.Add(city);
        }
        JsonNode root = JsonNode::MakeObject();
        root.Set("Cities", cities);
        return root.Write();
    }

  private:
    JsonNode MissionObject(const std::string& place, int id) const {
        // The two rewards carry different numbers so that a mix-up shows: a path through the first
        // reward has to read 100 coins, not 25.
        JsonNode first = JsonNode::MakeObject();
        first.Set("Coin", 100).Set("Energy", 1);
        JsonNode replay = JsonNode::MakeObject();
        replay.Set("Coin", 25).Set("Energy", 0);
        JsonNode rewards = JsonNode::MakeObject();
        rewards.Set("First", first).Set("Replay", replay);
        JsonNode mission = JsonNode::MakeObject();
        mission.Set("Name", language + " " + place)
            .Set("Description", language + " briefing " + place)
            .Set("Goal", "goal")
            .Set("FailMessage", "failed")
            .Set("SuccessMessage", "done")
            .Set("EnergyConsume", 1)
            .Set("Id", id)
            .Set("Health", 50)
            .Set("Rewards", rewards);
        // The flag is left out rather than written as false, so the tests also cover a mission
        // without it, which has to load as not completed.
        if (completedMissions.contains(place)) {
            mission.Set("Completed", true);
        }
        return mission;
    }
};

// "city/group/mission" by the ids of the active records.
std::string Selected(const LevelsManager& levels) {
    return std::to_string(levels.ActiveCity().Id) + "/" +
           std::to_string(levels.ActiveMissionGroup().Id) + "/" +
           std::to_string(levels.ActiveMission().Id);
}

// Completion per mission: cities apart by spaces, groups by "|", 'x' completed, '-' not.
std::string Progress(const LevelsManager& levels) {
    // Shape {{3, 2}, {2}} with only the very first mission completed reads "x--|-- --". The space
    // goes in front of a city once there is text, which relies on the first city having a mission.
    std::string text;
    for (const City& city : levels.Cities()) {
        text += text.empty() ? "" : " ";
        for (std::size_t g = 0; g < city.MissionGroups.size(); ++g) {
            text += g == 0 ? "" : "|";
            for (const Mission& mission : city.MissionGroups[g].Missions) {
                text += mission.Completed ? 'x' : '-';
            }
        }
    }
    return text;
}

// What the three events said, in order.
class Announcements {
  public:
    explicit Announcements(LevelsManager& levels)
        : city_(levels.CityChanged.Subscribe(
              [this](const City& city) { heard.push_back("city " + std::to_string(city.Id)); })),
          group_(levels.MissionGroupChanged.Subscribe([this](const MissionGroup& group) {
              heard.push_back("group " + std::to_string(group.Id));
          })),
          mission_(levels.MissionChanged.Subscribe(
              [this](const Mission& mission) { heard.push_back("mission " + mission.Name); })) {}
    // The handlers hold this object's address, so a copy would own subscriptions that still write
    // into the original.
    Announcements(const Announcements&) = delete;
    Announcements& operator=(const Announcements&) = delete;

    // Cities and groups are recorded by id, missions by name. The name starts with the language,
    // so an event after a re-read also tells which file its record came from.
    std::vector<std::string> heard;

  private:
    // The subscriptions have to stay below the list the handlers write to: members are built in
    // this order and destroyed in reverse, so the list exists before the first handler and
    // outlives the last.
    Subscription city_;
    Subscription group_;
    Subscription mission_;
};

class LevelsManagerTest : public testing::GameFixture {
  protected:
    void WriteCatalogue(std::string_view name, const std::string& text) {
        content.Write(std::string(name) + ".json", text);
    }

    // The manager on its host, reading the catalogues written into `content`.
    LevelsManager& Open() {
        // The root is set before the component is added because the manager reads its catalogue
        // and saved progress on creation. Several tests call this repeatedly without a restart;
        // each call makes a new host and manager from the files and prefs as they are at that
        // moment.
        engine().resources().SetRoot(content.path());
        GameObject& host = engine().CreateObject("MainParent");
        host.SetTag("MainScripts");
        return host.AddComponent<LevelsManager>();
    }
    LevelsManager& Open(const Catalogue& catalogue) {
        WriteCatalogue("levels-en", catalogue.Text());
        return Open();
    }
    // Restarting destroys the previous manager, which saves as it goes, so references to it or its
    // records must not be used afterwards. The catalogue files are still there, and the new
    // manager reads them together with the saved prefs.
    LevelsManager& Reopen() {
        Restart();
        return Open();
    }

    testing::TempDir content;
};

// ---- Choosing the first incomplete mission ----

struct FirstIncompleteCase {
    const char* what;
    Catalogue catalogue;
    const char* selected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const FirstIncompleteCase& c, std::ostream* out) {
    *out << c.what;
}

class FirstIncompleteTest : public LevelsManagerTest,
                            public ::testing::WithParamInterface<FirstIncompleteCase> {};

TEST_P(FirstIncompleteTest, CreationSelectsTheFirstIncompleteCityGroupAndMission) {
    LevelsManager& levels = Open(GetParam().catalogue);
    EXPECT_EQ(Selected(levels), GetParam().selected);
    EXPECT_EQ(LevelsManager::Instance(), &levels);
}

// Each level is judged differently. A city is done by the Completed flags of its groups, a group
// by its last mission, a mission by its own flag. So with {3, 2} and only "0/0/2" completed, group
// 10 is passed over although two of its missions are open, and 0/11/0 is selected. When nothing
// later is left, the last record is used: with one group of three and missions 0 and 2 done, the
// choice stays in group 10 and falls on mission 1.
const FirstIncompleteCase kFirstIncompleteCases[] = {
    {"nothing done", {{{3, 2}, {2}}}, "0/10/0"},
    {"first two missions done", {{{3, 2}}, {"0/0/0", "0/0/1"}}, "0/10/2"},
    {"a group whose last mission is done counts as done", {{{3, 2}}, {"0/0/2"}}, "0/11/0"},
    {"everything done and no later group: last group, last mission",
     {{{2}}, {"0/0/0", "0/0/1"}},
     "0/10/1"},
    {"last group done: its first incomplete mission", {{{3}}, {"0/0/0", "0/0/2"}}, "0/10/1"},
    {"a group without missions has nothing to play", {{{0, 2}}}, "0/11/0"},
    {"a city counts as done when the catalogue marks all its groups completed",
     {{{1, 1}, {2}}, {}, {"0/0", "0/1"}},
     "1/10/0"},
    {"every city marked done: the last city", {{{1}, {1}}, {}, {"0/0", "1/0"}}, "1/10/0"},
    {"mission progress alone does not complete a city", {{{1}, {1}}, {"0/0/0"}}, "0/10/0"},
};

INSTANTIATE_TEST_SUITE_P(Rules, FirstIncompleteTest, ::testing::ValuesIn(kFirstIncompleteCases));

TEST_F(LevelsManagerTest, LookupsForRecordsGivenByTheCaller) {
    // The last mission of group 10 is completed, so the first incomplete group is 11; in it
    // mission 0 is completed, so the first incomplete mission has id 1. A record with an empty
    // list gives null, so a caller has to check the pointer.
    LevelsManager& levels = Open({{{2, 3}}, {"0/0/0", "0/0/1", "0/1/0"}});
    const City& city = levels.Cities()[0];
    ASSERT_NE(levels.GetFirstIncompleteMissionGroup(city), nullptr);
    EXPECT_EQ(levels.GetFirstIncompleteMissionGroup(city)->Id, 11);
    ASSERT_NE(levels.GetFirstIncompleteMission(city.MissionGroups[1]), nullptr);
    EXPECT_EQ(levels.GetFirstIncompleteMission(city.MissionGroups[1])->Id, 1);
    EXPECT_EQ(levels.GetFirstIncompleteMissionGroup(City{}), nullptr);
    EXPECT_EQ(levels.GetFirstIncompleteMission(MissionGroup{}), nullptr);
}

// ---- Navigation and its events ----

struct NavigationCase {
    const char* what;
    // Brings the manager to the starting point of the case before anyone listens, so its events
    // are not part of what is expected.
    std::function<void(LevelsManager&)> before;
    std::function<void(LevelsManager&)> move;
    std::vector<std::string> heard;
    const char* selected;
};

TEST_F(LevelsManagerTest, NavigationMovesAndAnnouncesInOrder) {
    // City 1: group 10 is done, group 11 has its first mission done.
    LevelsManager& levels = Open({{{3, 2}, {2, 2}}, {"1/0/0", "1/0/1", "1/1/0"}});
    // Events come from the outside in: city, then group, then mission, and a move that changes
    // nothing announces nothing. Ids and names differ for groups: after NextCity the selection is
    // 1/11/1 while the mission is called "en 1/1/1". Choosing group 10 of city 1, which is all
    // done, selects its last mission, "en 1/0/1".
    const auto nothing = [](LevelsManager&) {};
    const NavigationCase cases[] = {
        {"next city: its first incomplete group and mission",
         nothing,
         [](LevelsManager& l) { l.NextCity(); },
         {"city 1", "group 11", "mission en 1/1/1"},
         "1/11/1"},
        {"previous city",
         [](LevelsManager& l) { l.NextCity(); },
         [](LevelsManager& l) { l.PreviousCity(); },
         {"city 0", "group 10", "mission en 0/0/0"},
         "0/10/0"},
        {"previous city at the first",
         nothing,
         [](LevelsManager& l) { l.PreviousCity(); },
         {},
         "0/10/0"},
        {"next city at the last",
         [](LevelsManager& l) { l.NextCity(); },
         [](LevelsManager& l) { l.NextCity(); },
         {},
         "1/11/1"},
        {"next mission",
         nothing,
         [](LevelsManager& l) { l.NextMission(); },
         {"mission en 0/0/1"},
         "0/10/1"},
        {"next mission ignores completion and stays in the group",
         [](LevelsManager& l) {
             // Two steps reach the last of the three missions in group 10. Group 11 follows it,
             // but a third step must not cross over.
             l.NextMission();
             l.NextMission();
         },
         [](LevelsManager& l) { l.NextMission(); },
         {},
         "0/10/2"},
        {"previous mission",
         [](LevelsManager& l) { l.NextMission(); },
         [](LevelsManager& l) { l.PreviousMission(); },
         {"mission en 0/0/0"},
         "0/10/0"},
        {"previous mission at the first",
         nothing,
         [](LevelsManager& l) { l.PreviousMission(); },
         {},
         "0/10/0"},
        {"another group by id",
         nothing,
         [](LevelsManager& l) { l.ChangeMissionGroup(11); },
         {"group 11", "mission en 0/1/0"},
         "0/11/0"},
        {"the active group's id",
         nothing,
         [](LevelsManager& l) { l.ChangeMissionGroup(10); },
         {},
         "0/10/0"},
        {"a group id the city does not have",
         nothing,
         [](LevelsManager& l) { l.ChangeMissionGroup(1); },
         {},
         "0/10/0"},
        {"group ids are looked up in the active city",
         [](LevelsManager& l) { l.NextCity(); },
         [](LevelsManager& l) { l.ChangeMissionGroup(10); },
         {"group 10", "mission en 1/0/1"},
         "1/10/1"},
        {"selecting the first incomplete again",
         [](LevelsManager& l) { l.NextCity(); },
         [](LevelsManager& l) { l.UpdateSelectedMission(); },
         {"city 0", "group 10", "mission en 0/0/0"},
         "0/10/0"},
        {"a mission by its ids, as the mission screen chooses it",
         nothing,
         [](LevelsManager& l) { EXPECT_TRUE(l.SelectMissionWithIds(1, 10, 0).ok()); },
         {"city 1", "group 10", "mission en 1/0/0"},
         "1/10/0"},
        {"ids the catalogue lacks change nothing",
         nothing,
         [](LevelsManager& l) {
             // The lookup goes from city to group to mission, and the reason names the first level
             // that fails. Group 12 and mission 2 lie just past the end: city 1 has groups 10 and
             // 11, and its group 10 has missions 0 and 1.
             EXPECT_EQ(l.SelectMissionWithIds(7, 10, 0).why(), "no city with id 7");
             EXPECT_EQ(l.SelectMissionWithIds(1, 12, 0).why(), "city 1 has no group with id 12");
             EXPECT_EQ(l.SelectMissionWithIds(1, 10, 2).why(),
                       "group 10 of city 1 has no mission with id 2");
         },
         {},
         "0/10/0"},
        {"announcing again",
         nothing,
         [](LevelsManager& l) {
             // These calls announce the current selection without any change, so the events follow
             // the order of the calls here, not the usual one from city to mission.
             l.OnMissionChanged();
             l.OnMissionGroupChanged();
             l.OnCityChanged();
         },
         {"mission en 0/0/0", "group 10", "city 0"},
         "0/10/0"},
    };
    for (const auto& c : cases) {
        // All cases share one manager, and this puts it back to 0/10/0. That is the same each time
        // because no case changes a Completed flag. It has to run before the listeners are
        // attached, or its own events would be counted.
        levels.UpdateSelectedMission();
        c.before(levels);
        Announcements announcements(levels);
        c.move(levels);
        EXPECT_EQ(announcements.heard, c.heard) << c.what;
        EXPECT_EQ(Selected(levels), c.selected) << c.what;
    }
}

TEST_F(LevelsManagerTest, CityChangedListenersSeeTheNewCityAsActive) {
    LevelsManager& levels = Open({{{1}, {1}}});
    // A listener may ignore its argument and ask the manager instead, so the active city has to be
    // switched before the event is raised. In the reverse order this text would read "City 1=City
    // 0".
    std::string activeDuringEvent;
    auto subscription = levels.CityChanged.Subscribe(
        [&](const City& city) { activeDuringEvent = city.Name + "=" + levels.ActiveCity().Name; });
    levels.NextCity();
    EXPECT_EQ(activeDuringEvent, "City 1=City 1");
}

TEST_F(LevelsManagerTest, IdsThatAreNotPositionsNeverReachOutsideTheLists) {
    // Hand-written content may number anything; navigation must stay inside the lists.
    WriteCatalogue("levels-en", R"({"Cities": [
      {"Name": "Edge", "Id": 2147483647, "MissionGroups": [{"Name": "G", "Id": 0, "Missions": [
        {"Name": "max", "Id": 2147483647, "Health": 1, "Completed": true},
        {"Name": "negative", "Id": -3, "Health": 1}]}]}]})");
    LevelsManager& levels = Open();
    // Position 0 is completed, so the mission at position 1 is selected. Its id of -3 cannot serve
    // as an index, and adding one to 2147483647 would overflow an int. The expected answer is to
    // stay put: even PreviousMission does not move to "max", although that record stands right
    // before it, and the mismatch is logged.
    ASSERT_EQ(levels.ActiveMission().Name, "negative");
    Announcements announcements(levels);
    for (int round = 0; round < 2; ++round) {
        levels.NextMission();
        levels.PreviousMission();
        levels.NextCity();
        levels.PreviousCity();
    }
    EXPECT_THAT(announcements.heard, IsEmpty());
    EXPECT_EQ(levels.ActiveMission().Name, "negative");
    EXPECT_TRUE(engine().log().Contains("not its position"));
}

TEST_F(LevelsManagerTest, LookupsByIdAndName) {
    LevelsManager& levels = Open({{{1, 1}, {1}}});
    ASSERT_NE(levels.GetCityWithId(1), nullptr);
    EXPECT_EQ(levels.GetCityWithId(1)->Name, "City 1");
    EXPECT_EQ(levels.GetCityWithId(2), nullptr);
    ASSERT_NE(levels.GetCityWithName("City 0"), nullptr);
    EXPECT_EQ(levels.GetCityWithName("City 0")->Id, 0);
    // Names are matched exactly, including case.
    EXPECT_EQ(levels.GetCityWithName("city 0"), nullptr);
    ASSERT_NE(levels.GetMissionGroupWithId(11), nullptr);
    EXPECT_EQ(levels.GetMissionGroupWithId(11)->Name, "Group 0/1");
    levels.NextCity();
    EXPECT_EQ(levels.GetMissionGroupWithId(11), nullptr);  // the active city's groups only
}

// ---- Saved progress ----

// The saved form of a catalogue of one city with two groups of two and one missions, with the
// first mission completed.
constexpr std::string_view kSavedExample =
    R"({"Cities":[ {"MissionGroups":[ {"Missions":[ "true", "false" ]}, {"Missions":[ "false" ]} ]} ]})";

// The example is spaced for reading while the manager writes without spaces. Removing every space
// is harmless only because no key or flag in the example contains one.
std::string WithoutSpaces(std::string_view text) {
    std::string compact(text);
    std::erase(compact, ' ');
    return compact;
}

TEST_F(LevelsManagerTest, SavingWritesOneQuotedFlagPerMissionByPosition) {
    LevelsManager& levels = Open({{{2, 1}}});
    // Creating the manager must not write a save by itself; the key appears with the first
    // SaveGame.
    EXPECT_FALSE(prefs().HasKey("LevelSaveData"));
    // The flag is set through the active mission and then found in the save, so ActiveMission()
    // has to refer to the record in the catalogue list, not to a copy.
    levels.ActiveMission().Completed = true;
    levels.SaveGame();
    EXPECT_EQ(prefs().GetString("LevelSaveData"), WithoutSpaces(kSavedExample));
    EXPECT_EQ(levels.SavedLevelDataJson(), WithoutSpaces(kSavedExample));
}

TEST_F(LevelsManagerTest, TheSavedFormReadsBackToTheSameFlags) {
    // The save has to be stored before the manager is opened, since the merge happens on creation.
    // Saving again without a change has to give the same flags, only without the spaces.
    prefs().SetString("LevelSaveData", kSavedExample);
    LevelsManager& levels = Open({{{2, 1}}});
    EXPECT_EQ(Progress(levels), "x-|-");
    EXPECT_EQ(Selected(levels), "0/10/1");
    levels.SaveGame();
    EXPECT_EQ(prefs().GetString("LevelSaveData"), WithoutSpaces(kSavedExample));
}

TEST_F(LevelsManagerTest, SavedProgressMergesByPosition) {
    // Every case starts from groups of two and one missions with "0/1/0" completed, that is
    // "--|x", and lays the saved flags over it by position. One saved "true" gives "x-|x": the
    // other two missions have no entry and keep their values. An entry that cannot be read still
    // takes up its position, so in [7, {...}] the saved "false" goes to the second group and gives
    // "--|-".
    const struct {
        const char* what;
        const char* saved;
        const char* progress;
        const char* logged;  // empty: nothing about the save
    } cases[] = {
        {"fewer entries: the rest keep the catalogue's value",
         R"({"Cities":[{"MissionGroups":[{"Missions":["true"]}]}]})", "x-|x", ""},
        {"a saved false overrides the catalogue",
         R"({"Cities":[{"MissionGroups":[{"Missions":["true","true"]},{"Missions":["false"]}]}]})",
         "xx|-", ""},
        {"plain flags and any case",
         R"({"Cities":[{"MissionGroups":[{"Missions":[true, "TRUE"]},{"Missions":[false]}]}]})",
         "xx|-", ""},
        {"more cities, groups and missions than the catalogue: the extra entries are ignored",
         R"({"Cities":[{"MissionGroups":[{"Missions":["true","true","true"]},)"
         R"({"Missions":["false","true"]},{"Missions":["true"]}]},)"
         R"({"MissionGroups":[{"Missions":["true"]}]}]})",
         "xx|-", "beyond catalogue"},
        {"entries that are not flags keep the catalogue's value",
         R"({"Cities":[{"MissionGroups":[{"Missions":["yes", 1]},{"Missions":[{}]}]}]})", "--|x",
         "unreadable entries (3)"},
        {"groups that are not objects are skipped",
         R"({"Cities":[{"MissionGroups":[7, {"Missions":["false"]}]}]})", "--|-",
         "unreadable entries (1)"},
        {"an empty list of cities", R"({"Cities":[]})", "--|x", ""},
    };
    for (const auto& c : cases) {
        prefs().SetString("LevelSaveData", c.saved);
        // Drops the lines logged so far, so that the later call returns only what this opening
        // wrote.
        engine().log().TakeNew();
        LevelsManager& levels = Open({{{2, 1}}, {"0/1/0"}});
        EXPECT_EQ(Progress(levels), c.progress) << c.what;
        // Loading keeps the saved text exactly as it was read, including entries that were ignored
        // or unreadable; it is not rewritten from the merged flags.
        EXPECT_EQ(levels.SavedLevelDataJson(), c.saved) << c.what;
        std::vector<std::string> aboutTheSave;
        for (const LogLine& line : engine().log().TakeNew()) {
            if (line.text.starts_with("Saved mission progress")) {
                aboutTheSave.push_back(line.text);
            }
        }
        if (*c.logged == '\0') {
            EXPECT_THAT(aboutTheSave, IsEmpty()) << c.what;
        } else {
            // The single matcher also demands a single line: three bad entries are reported once
            // with their count, not three times.
            EXPECT_THAT(aboutTheSave, ElementsAre(HasSubstr(c.logged))) << c.what;
        }
    }
}

TEST_F(LevelsManagerTest, SavingKeepsSavedEntriesTheCatalogueDoesNotHold) {
    constexpr std::string_view saved =
        R"({"Cities":[{"MissionGroups":[{"Missions":["false","false","true"]},)"
        R"({"Missions":["false"]},{"Missions":["true"]}]},{"MissionGroups":[{"Missions":["true"]}]}]})";
    prefs().SetString("LevelSaveData", saved);
    // The catalogue has two groups of two and one missions, while the save holds a third mission,
    // a third group and a second city. Only the first flag may change from "false" to "true"; a
    // save written from the catalogue alone would lose the extra entries.
    LevelsManager& levels = Open({{{2, 1}}});
    levels.ActiveMission().Completed = true;
    levels.SaveGame();
    EXPECT_EQ(
        prefs().GetString("LevelSaveData"),
        R"({"Cities":[{"MissionGroups":[{"Missions":["true","false","true"]},)"
        R"({"Missions":["false"]},{"Missions":["true"]}]},{"MissionGroups":[{"Missions":["true"]}]}]})");
}

TEST_F(LevelsManagerTest, ARestartResumesAfterTheMissionsCompletedAndSaved) {
    LevelsManager& levels = Open({{{3, 2}}});
    levels.ActiveMission().Completed = true;
    levels.SaveGame();
    // Saving a completed mission does not move the selection. Had it done so, this step would skip
    // a mission and the result would be "x-x|--" instead of "xx-|--".
    levels.NextMission();
    levels.ActiveMission().Completed = true;
    levels.SaveGame();
    LevelsManager& next = Reopen();
    EXPECT_EQ(Progress(next), "xx-|--");
    EXPECT_EQ(Selected(next), "0/10/2");
}

TEST_F(LevelsManagerTest, TheManagerSavesWhenItIsDestroyed) {
    // SaveGame is not called here, so the flag can reach the next manager only through the save
    // made when this one is destroyed by the restart.
    Open({{{3, 2}}}).ActiveMission().Completed = true;
    EXPECT_EQ(Progress(Reopen()), "x--|--");
}

class UnreadableSaveTest : public LevelsManagerTest,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableSaveTest, IsKeptAsideAndTheMissionsStartWithNoProgress) {
    const std::string unreadable = GetParam();
    prefs().SetString("LevelSaveData", unreadable);
    // Opening copies the text to a second key before any new save can replace it, and the manager
    // then carries on as if nothing had been saved.
    LevelsManager& levels = Open({{{2, 1}}});
    EXPECT_EQ(prefs().GetString("LevelSaveData.unreadable"), unreadable);
    EXPECT_TRUE(engine().log().Contains("Saved mission progress \"LevelSaveData\" is unreadable"));
    EXPECT_TRUE(engine().log().Contains("kept under \"LevelSaveData.unreadable\""));
    EXPECT_EQ(levels.SavedLevelDataJson(), "");
    EXPECT_EQ(Progress(levels), "--|-");
    EXPECT_EQ(Selected(levels), "0/10/0");

    // The progress made from here is saved under the normal key when the manager is destroyed. The
    // next manager reads that, and the text kept aside has to stay as it was.
    levels.ActiveMission().Completed = true;
    LevelsManager& next = Reopen();
    EXPECT_EQ(Progress(next), "x-|-");
    EXPECT_EQ(prefs().GetString("LevelSaveData.unreadable"), unreadable);
}

// The five texts fail in different ways: cut off, not JSON at all, a list at the root, Cities that
// is not a list, and a key in the wrong case. An empty but well-formed list of cities is not among
// them; it counts as a readable save.
INSTANTIATE_TEST_SUITE_P(Texts, UnreadableSaveTest,
                         ::testing::Values(R"({"Cities":[{"MissionGroups":[)", "garbage",
                                           R"(["true","false"])", R"({"Cities":"all"})",
                                           R"({"cities":[]})"));

// ---- Reading the catalogue again (a language switch) ----

TEST_F(LevelsManagerTest, AReReadKeepsTheSelectionAndTheProgressSinceTheStart) {
    const Shape shape = {{3, 2}, {2}};
    WriteCatalogue("levels-xx", Catalogue(shape).In("xx").Text());
    LevelsManager& levels = Open({shape});
    levels.ActiveMission().Completed = true;  // a success since the start...
    levels.SaveGame();                        // ...that saved its progress
    // Moves to 0/11/1, which is not the first incomplete mission, so that a selection kept by the
    // re-read cannot be mistaken for the default choice of 0/10/1.
    levels.ChangeMissionGroup(11);
    levels.NextMission();
    Announcements announcements(levels);

    // The order matters: the first call replaces the records, the second finds the active ones
    // among them again by their ids. All three events are expected although no id changes, because
    // the listeners' texts come from the new language. The new file marks nothing completed, so
    // the "x" comes from the progress already saved.
    levels.ParseAllLevels("levels-xx");
    levels.UpdateActiveDatas();

    EXPECT_THAT(announcements.heard, ElementsAre("city 0", "group 11", "mission xx 0/1/1"));
    EXPECT_EQ(Selected(levels), "0/11/1");
    EXPECT_EQ(levels.ActiveMission().Description, "xx briefing 0/1/1");
    EXPECT_EQ(Progress(levels), "x--|-- --");
}

TEST_F(LevelsManagerTest, AReReadWithoutTheActiveRecordsFallsBackToTheFirstIncomplete) {
    // The active selection is 1/11/1 each time, and the fallback starts only at the level that is
    // missing. Without the mission, group 11 is kept and its first incomplete mission chosen,
    // although group 10 is incomplete too. Without the group, city 1 is kept. Without the city,
    // the choice starts from the beginning.
    const struct {
        const char* what;
        Shape reread;
        const char* selected;
    } cases[] = {
        {"the mission is gone", {{3, 2}, {2, 1}}, "1/11/0"},
        {"the group is gone", {{3, 2}, {2}}, "1/10/0"},
        {"the city is gone", {{3, 2}}, "0/10/0"},
    };
    for (const auto& c : cases) {
        WriteCatalogue("levels-xx", Catalogue(c.reread).In("xx").Text());
        LevelsManager& levels = Open({{{3, 2}, {2, 2}}});
        levels.NextCity();
        levels.ChangeMissionGroup(11);
        levels.NextMission();
        ASSERT_EQ(Selected(levels), "1/11/1");
        levels.ParseAllLevels("levels-xx");
        levels.UpdateActiveDatas();
        EXPECT_EQ(Selected(levels), c.selected) << c.what;
        // The ids alone could also come from a record of the old catalogue; the language prefix
        // proves that the selection lies in the new one.
        EXPECT_EQ(levels.ActiveMission().Name.substr(0, 2), "xx") << c.what;
    }
    EXPECT_TRUE(engine().log().Contains("The active city 1 is not in the catalogue any more"));
}

// ---- A catalogue that cannot be used ----

TEST_F(LevelsManagerTest, AMissingOrMalformedCatalogueLeavesNoMissionsAndCrashesNothing) {
    const struct {
        const char* what;
        const char* text;  // null: no file at all
        const char* logged;
    } cases[] = {
        {"missing", nullptr, "could not be read"},
        {"not JSON", "{\"Cities\": [\n  {\"Name\": }", "is not valid JSON: line 2, column"},
        {"no cities", R"({"Towns": []})", "holds no cities"},
        {"not an object", R"([1, 2])", "holds no cities"},
    };
    constexpr std::string_view saved = R"({"Cities":[{"MissionGroups":[{"Missions":["true"]}]}]})";
    for (const auto& c : cases) {
        // The file of the previous case would otherwise still be there. On the first pass there is
        // nothing to remove, which std::filesystem::remove reports by returning false, not as an
        // error.
        std::filesystem::remove(content.path() / "levels-en.json");
        if (c.text != nullptr) {
            WriteCatalogue("levels-en", c.text);
        }
        prefs().SetString("LevelSaveData", saved);
        engine().log().Clear();
        LevelsManager& levels = Open();
        EXPECT_TRUE(engine().log().Contains(c.logged)) << c.what;
        EXPECT_TRUE(engine().log().Contains((content.path() / "levels-en.json").string()))
            << c.what;
        EXPECT_THAT(levels.Cities(), IsEmpty()) << c.what;

        Announcements announcements(levels);
        // Without cities every move has to be a quiet no-op, and even the direct announcement
        // stays silent, as there is no record to announce. The active getters still return empty
        // records by reference, while the lookups return null.
        levels.UpdateSelectedMission();
        levels.NextCity();
        levels.PreviousCity();
        levels.NextMission();
        levels.PreviousMission();
        levels.ChangeMissionGroup(kFirstGroupId);
        levels.UpdateActiveDatas();
        levels.OnCityChanged();
        EXPECT_THAT(announcements.heard, IsEmpty()) << c.what;
        EXPECT_EQ(levels.ActiveCity().Name, "") << c.what;
        EXPECT_THAT(levels.ActiveCity().MissionGroups, IsEmpty()) << c.what;
        EXPECT_EQ(levels.ActiveMission().Name, "") << c.what;
        EXPECT_EQ(levels.GetFirstIncompleteCity(), nullptr) << c.what;
        EXPECT_EQ(levels.GetMissionGroupWithId(kFirstGroupId), nullptr) << c.what;

        // A write through the stand-in never shows, and the player's progress survives.
        levels.ActiveMission().Completed = true;
        EXPECT_FALSE(levels.ActiveMission().Completed) << c.what;
        // With no catalogue there are no flags to write, so the save has to leave the stored text
        // alone instead of replacing it with an empty list.
        levels.SaveGame();
        EXPECT_EQ(prefs().GetString("LevelSaveData"), saved) << c.what;
    }
}

TEST_F(LevelsManagerTest, ProgressSurvivesAReReadOfABrokenLanguageFile) {
    WriteCatalogue("levels-xx", "{ broken");
    LevelsManager& levels = Open({{{2}}});
    levels.ActiveMission().Completed = true;
    levels.SaveGame();
    // The re-read leaves the manager with no cities at all, and the restart then destroys it in
    // that state. The new manager reads "levels-en" again and has to find the flag saved before
    // the switch.
    levels.ParseAllLevels("levels-xx");
    levels.UpdateActiveDatas();
    EXPECT_THAT(levels.Cities(), IsEmpty());
    EXPECT_EQ(Progress(Reopen()), "x-");  // the destroy-time save kept it
}

// ---- What the driver reaches ----

TEST_F(LevelsManagerTest, FieldAndOperationTablesReachTheActiveRecords) {
    LevelsManager& levels = Open({{{2, 2}}});
    const FieldTable& fields = LevelsManager::Fields();

    // A path yields both the field and the object that owns it, and both are needed to format or
    // set the value. Each result is asserted first, since an unresolved path has neither.
    const auto name = ResolveFieldPath(fields, &levels, "ActiveMission.Name");
    ASSERT_TRUE(name) << name.why();
    EXPECT_EQ(FormatField(*name->field, name->owner), "en 0/0/0");
    const auto coin = ResolveFieldPath(fields, &levels, "ActiveMission.FirstReward.Coin");
    ASSERT_TRUE(coin) << coin.why();
    EXPECT_EQ(FormatField(*coin->field, coin->owner), "100");
    const auto cities = ResolveFieldPath(fields, &levels, "Cities");
    ASSERT_TRUE(cities) << cities.why();
    // A list inside a listed record is shown only by its size, here the two groups of the city.
    EXPECT_EQ(FormatField(*cities->field, cities->owner), "[{Name=City 0, Id=0, MissionGroups=2}]");

    const auto completed = ResolveFieldPath(fields, &levels, "ActiveMission.Completed");
    ASSERT_TRUE(completed) << completed.why();
    // The value is set from text through the active mission and then read from the city list,
    // which shows that both lead to the same record.
    EXPECT_TRUE(SetFieldFromText(*completed->field, completed->owner, "true").ok());
    EXPECT_TRUE(levels.Cities()[0].MissionGroups[0].Missions[0].Completed);

    const Operation* change = LevelsManager::Operations().Find("ChangeMissionGroup");
    ASSERT_NE(change, nullptr);
    // The argument is passed as a 64-bit integer, although the ids in the catalogue are plain
    // ints; an operation without an argument, such as SaveGame below, gets an empty value.
    EXPECT_TRUE(change->call(&levels, FieldValue{std::int64_t{11}}));
    // The path is resolved after the change so that it leads to the group that is active now.
    const auto group = ResolveFieldPath(fields, &levels, "ActiveMissionGroup.Id");
    ASSERT_TRUE(group) << group.why();
    EXPECT_EQ(FormatField(*group->field, group->owner), "11");

    const Operation* save = LevelsManager::Operations().Find("SaveGame");
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->call(&levels, FieldValue{}));
    // The flag set through the field table arrives in the save, which ties both tables to the same
    // manager state.
    EXPECT_EQ(prefs().GetString("LevelSaveData"),
              R"({"Cities":[{"MissionGroups":[{"Missions":["true","false"]},)"
              R"({"Missions":["false","false"]}]}]})");
}

}  // namespace
}  // namespace longshot
