/*
 * Follows a language choice from the saved preference through the language manager to the
 * missions, labels and dropdown that depend on it. A test writes its files to a temporary
 * directory, creates the host, adds any labels or dropdown and then steps the engine so that they
 * start. A switch is checked straight after the call, with no step between, so its effects must be
 * immediate. Restart stands for a new launch: preferences survive it, while the host and its
 * managers must be made again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "content/LanguageDropdown.h"
#include "content/LanguageItem.h"
#include "content/LanguageManager.h"
#include "content/LevelsManager.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace longshot {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Three languages in an order that is not the order of their ids. "Ex" lacks the word "back";
// the catalogue of "Zed" is not among the resources.
constexpr std::string_view kLanguages = R"({"Languages": [
  {"Name": "English", "Id": 0, "LevelJsonName": "levels-en",
   "Words": {"play": "Play", "back": "Back"}},
  {"Name": "Ex", "Id": 3, "LevelJsonName": "levels-xx", "Words": {"play": "Xplay"}},
  {"Name": "Zed", "Id": 7, "LevelJsonName": "levels-zz",
   "Words": {"play": "Zplay", "back": "Zback"}}
]})";

// One city with groups 0 and 4 of three missions each; every text starts with the tag.
std::string Catalogue(std::string_view tag) {
    // The tag goes into the texts only. City name, ids, energy and rewards are the same for every
    // tag, so two catalogues built here differ in nothing that a switch must carry over.
    const std::string t(tag);
    std::string groups;
    // The second group has id 4 but position 1, which exposes code that takes one for the other.
    for (const int group : {0, 4}) {
        std::string missions;
        for (int k = 0; k < 3; ++k) {
            // With the tag "xx", group 4 and k = 1 this gives "xx mission 4.1", so a name alone
            // tells the language, group and mission.
            const std::string name =
                t + " mission " + std::to_string(group) + "." + std::to_string(k);
            missions += std::string(k > 0 ? "," : "") + R"({"Name": ")" + name +
                        R"(", "Description": ")" + t + R"( briefing", "Goal": ")" + t +
                        R"( goal", "FailMessage": ")" + t + R"( fail", "SuccessMessage": ")" + t +
                        R"( success", "EnergyConsume": 1, "Id": )" + std::to_string(k) +
                        R"(, "Health": 100, "Rewards": {"First": {"Coin": 50, "Energy": 0},)"
                        R"( "Replay": {"Coin": 5, "Energy": 0}}})";
        }
        // The comma depends on the group id, not on a position. It works because the first id is
        // 0; a list starting with another id would begin with a comma and be malformed.
        groups += std::string(group > 0 ? "," : "") + R"({"Name": ")" + t + R"( group", "Id": )" +
                  std::to_string(group) +
                  R"(, "Completed": false, "ShowTarget": true, "Missions": [)" + missions + "]}";
    }
    return R"({"Cities": [{"Name": "Harbour", "Id": 0, "MissionGroups": [)" + groups + "]}]}";
}

class LanguageSwitchTest : public testing::GameFixture {
  protected:
    LanguageSwitchTest() {
        resources.Write("languages.json", kLanguages);
        resources.Write("levels-en.json", Catalogue("en"));
        resources.Write("levels-xx.json", Catalogue("xx"));
    }

    // The host as the game has it: the levels manager first, the language manager beside it.
    void CreateHost() {
        // The root is set before the managers are added, because the language manager reads its
        // file as soon as it is created.
        engine().resources().SetRoot(resources.path());
        GameObject& host = engine().CreateObject("MainParent");
        host.SetTag("MainScripts");
        levels = &host.AddComponent<LevelsManager>();
        languages = &host.AddComponent<LanguageManager>();
    }

    LanguageItem& Label(std::string_view id) {
        GameObject& object = engine().CreateObject(std::string(id) + "Label");
        object.AddComponent<Text>();
        LanguageItem& item = object.AddComponent<LanguageItem>();
        // The id is set after the component has been added, so a label shows its word only once a
        // Step has started it.
        item.Id = std::string(id);
        return item;
    }
    static std::string TextOf(const LanguageItem& item) {
        return item.GetComponent<Text>()->text();
    }

    // Counts lines instead of looking for one, so that a warning repeated for every label or pass
    // is caught.
    std::size_t LogCount(std::string_view fragment) {
        const auto& lines = engine().log().lines();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [fragment](const LogLine& line) {
                return line.text.find(fragment) != std::string::npos;
            }));
    }

    std::vector<std::string> LanguageNames() const {
        std::vector<std::string> names;
        for (const Language& language : languages->Languages()) {
            names.push_back(language.Name);
        }
        return names;
    }

    testing::TempDir resources;
    LevelsManager* levels = nullptr;
    LanguageManager* languages = nullptr;
};

TEST_F(LanguageSwitchTest, WithoutASavedChoiceLanguageZeroIsUsedAndNothingIsSaved) {
    CreateHost();
    Step();
    EXPECT_EQ(LanguageManager::Instance(), languages);
    EXPECT_THAT(LanguageNames(), ElementsAre("English", "Ex", "Zed"));
    EXPECT_EQ(languages->ActiveLanguage().Name, "English");
    EXPECT_EQ(levels->ActiveMission().Name, "en mission 0.0");
    // Falling back on the default must not look like a choice the player made.
    EXPECT_FALSE(prefs().HasKey("Language"));
}

TEST_F(LanguageSwitchTest, TheSavedChoiceIsAppliedAtEveryStart) {
    CreateHost();
    Step();
    EXPECT_TRUE(languages->ChangeLanguage(3).ok());
    Restart();
    CreateHost();
    // Checked before the Step: the saved language is active as soon as the manager exists, so
    // components that start later already find it.
    EXPECT_EQ(languages->ActiveLanguage().Id, 3);
    Step();
    EXPECT_EQ(levels->ActiveMission().Name, "xx mission 0.0");
}

TEST_F(LanguageSwitchTest, AChoiceNoLanguageHasFallsBackToTheFirstLanguageWithoutSaving) {
    // The fallback is the first entry of the file, not the one with the lowest id. In the second
    // row the ids are 3 and 1, and "Ex" with id 3 is taken because it stands first.
    const struct {
        const char* what;
        std::optional<int> saved;
        std::string_view file;
        const char* first;
        const char* logged;
    } cases[] = {
        {"unknown saved id", 9, kLanguages, "English",
         "No language has the id 9 saved under \"Language\"; \"English\" (0), the first of"},
        {"no language 0", std::nullopt,
         R"({"Languages": [{"Name": "Ex", "Id": 3, "LevelJsonName": "levels-xx", "Words": {}},
                           {"Name": "English", "Id": 1, "LevelJsonName": "levels-en", "Words": {}}]})",
         "Ex", "No language has the id 0 (the default); \"Ex\" (3), the first of"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resources.Write("languages.json", c.file);
        Restart();
        // Preferences outlive Restart, so the 9 saved by the first row would otherwise reach the
        // second.
        prefs().DeleteKey("Language");
        if (c.saved) {
            prefs().SetInt("Language", *c.saved);
        }
        CreateHost();
        Step();
        EXPECT_EQ(languages->ActiveLanguage().Name, c.first);
        EXPECT_EQ(languages->GetIndexOfLanguage(), 0);
        EXPECT_EQ(LogCount(c.logged), 1u);
        // The key must be present exactly when the row put it there, so a fallback neither stores
        // its own id nor removes the unknown one.
        EXPECT_EQ(prefs().HasKey("Language"), c.saved.has_value());
        if (c.saved) {
            EXPECT_EQ(prefs().GetInt("Language"), *c.saved);
        }
    }
}

TEST_F(LanguageSwitchTest,
       ASwitchSetsTheLanguageThenReReadsTheMissionsThenTellsTheLabelsThenSaves) {
    CreateHost();
    Step();
    std::vector<std::string> heard;
    // Each listener notes what it sees: the active language and the saved choice.
    auto note = [&](const std::string& event) {
        heard.push_back(event + " lang=" + std::to_string(languages->ActiveLanguage().Id) +
                        " saved=" + std::to_string(prefs().GetInt("Language", -1)));
    };
    // The listeners refer to note, and note refers to heard, so both are declared ahead of the
    // subscriptions.
    auto city = levels->CityChanged.Subscribe([&](const City& c) { note("city " + c.Name); });
    auto group = levels->MissionGroupChanged.Subscribe(
        [&](const MissionGroup& g) { note("group " + g.Name); });
    auto mission =
        levels->MissionChanged.Subscribe([&](const Mission& m) { note("mission " + m.Name); });
    auto changed = languages->LanguageChanged.Subscribe([&] { note("LanguageChanged"); });

    EXPECT_TRUE(languages->ChangeLanguage(3).ok());

    // All four events see language 3 but still no saved value, so the save comes after the last
    // listener has run. The city's text has no tag because its name is the same in each catalogue.
    EXPECT_THAT(heard, ElementsAre("city Harbour lang=3 saved=-1", "group xx group lang=3 saved=-1",
                                   "mission xx mission 0.0 lang=3 saved=-1",
                                   "LanguageChanged lang=3 saved=-1"));
    EXPECT_EQ(prefs().GetInt("Language", -1), 3);
}

TEST_F(LanguageSwitchTest, AnIdNoLanguageHasChangesNothingAndSavesNothing) {
    CreateHost();
    Step();
    // One counter serves both events, so zero at the end rules out either.
    int raised = 0;
    auto changed = languages->LanguageChanged.Subscribe([&] { ++raised; });
    auto mission = levels->MissionChanged.Subscribe([&](const Mission&) { ++raised; });

    // SetLanguage and ChangeLanguage report failure in different ways, and both must refuse the id
    // before touching any state.
    EXPECT_FALSE(languages->SetLanguage(5));
    EXPECT_FALSE(languages->ChangeLanguage(5).ok());

    EXPECT_EQ(raised, 0);
    EXPECT_EQ(languages->ActiveLanguage().Name, "English");
    EXPECT_FALSE(prefs().HasKey("Language"));
}

TEST_F(LanguageSwitchTest, ASwitchKeepsTheActiveMissionAndTheProgressMadeSinceTheStart) {
    CreateHost();
    Step();
    // Moves away from the first group and mission, since a switch that fell back to the start
    // would go unnoticed there. The active mission becomes number 1 of group 4.
    levels->ChangeMissionGroup(4);
    levels->NextMission();
    levels->ActiveMission().Completed = true;
    levels->SaveGame();

    EXPECT_TRUE(languages->ChangeLanguage(3).ok());

    EXPECT_EQ(levels->ActiveCity().Id, 0);
    EXPECT_EQ(levels->ActiveMissionGroup().Id, 4);
    EXPECT_EQ(levels->ActiveMission().Id, 1);
    EXPECT_EQ(levels->ActiveMission().Name, "xx mission 4.1");
    EXPECT_EQ(levels->ActiveMission().Description, "xx briefing");
    EXPECT_TRUE(levels->ActiveMission().Completed);
    // Group 4 is at index 1, and its first mission was passed over without being completed. It
    // must stay so, which shows that progress is matched to the right mission.
    EXPECT_FALSE(levels->Cities()[0].MissionGroups[1].Missions[0].Completed);
}

TEST_F(LanguageSwitchTest, ALanguageWhoseCatalogueIsMissingKeepsTheMissionsAsTheyAre) {
    CreateHost();
    Step();
    // A missing catalogue does not make the switch fail: the language changes and only the mission
    // texts stay behind.
    EXPECT_TRUE(languages->ChangeLanguage(7).ok());
    EXPECT_EQ(languages->ActiveLanguage().Name, "Zed");
    EXPECT_EQ(levels->ActiveMission().Name, "en mission 0.0");
    EXPECT_EQ(LogCount("The mission catalogue \"levels-zz\" of language \"Zed\" (7) is not among "
                       "the resources; the missions keep their texts"),
              1u);
}

TEST_F(LanguageSwitchTest, AnUnusableLanguagesFileLeavesNoLanguagesAndLabelsShowTheirIds) {
    // In the malformed row the first comma after "English" is column 21 of the second line, so the
    // reported column 22 is the second comma, where a key was expected.
    const struct {
        const char* what;
        const char* file;  // nullptr: no file at all
        const char* logged;
    } cases[] = {
        {"missing", nullptr, "Resource \"languages\" not found ("},
        {"malformed", "{\"Languages\": [\n  {\"Name\": \"English\",, }]}",
         "Resource \"languages\" is not valid JSON: line 2, column 22"},
        {"no list", R"({"Language": []})", "Resource \"languages\" has no \"Languages\" array"},
        {"not an object", "[]", "Resource \"languages\" has no \"Languages\" array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing a file that is already gone is not an error, which matters in the second row,
        // as the first leaves none behind.
        std::filesystem::remove(resources.path() / "languages.json");
        if (c.file != nullptr) {
            resources.Write("languages.json", c.file);
        }
        Restart();
        CreateHost();
        LanguageItem& play = Label("play");
        Step();
        EXPECT_THAT(LanguageNames(), IsEmpty());
        // The last two rows expect the same message and each must count one, so the log has to
        // start empty after every Restart.
        EXPECT_EQ(LogCount(c.logged), 1u);
        EXPECT_EQ(LogCount("No language could be read from \"languages\"; labels show their word "
                           "ids"),
                  1u);
        EXPECT_EQ(TextOf(play), "play");
        // The missions still load, as the levels manager does not depend on a usable languages
        // file.
        EXPECT_EQ(levels->ActiveMission().Name, "en mission 0.0");
        // With no languages at all even the default id 0 is refused.
        EXPECT_FALSE(languages->SetLanguage(0));
    }
}

TEST_F(LanguageSwitchTest, BadEntriesAreSkippedWithTheirPlaceAndTheOthersKept) {
    // Entries 0, 2 and 3 are unusable as a whole, while 1 and 4 are kept. "Again" loses to
    // "English" because the earlier entry with an id wins.
    resources.Write("languages.json", R"({"Languages": [
      {"Name": "NoId", "LevelJsonName": "levels-xx", "Words": {}},
      {"Name": "English", "Id": 0, "LevelJsonName": "levels-en", "Words": {"play": "Play", "back": 2}},
      "Ex",
      {"Name": "Again", "Id": 0, "LevelJsonName": "levels-xx", "Words": {}},
      {"Name": "Ex", "Id": 3, "LevelJsonName": "levels-xx", "Words": {"play": {"x": 1}}}]})");
    CreateHost();
    EXPECT_THAT(LanguageNames(), ElementsAre("English", "Ex"));
    // A plain number is accepted as a word and turned into text, whereas the object given for
    // "play" in "Ex" is dropped.
    EXPECT_EQ(languages->Languages()[0].Words.at("back"), "2");
    // A bad word costs only itself: the language stays in the list with no words.
    EXPECT_TRUE(languages->Languages()[1].Words.empty());
    for (const char* logged : {
             "\"languages\": Languages[0]: Id: missing or not a whole number; entry skipped",
             "\"languages\": Languages[2]: not an object; entry skipped",
             "\"languages\": Languages[3]: id 0 is already taken; entry skipped",
             "\"languages\": Languages[4]: Words.play: not text; skipped",
         }) {
        // The index in each message counts all entries of the file, including those skipped before
        // it.
        EXPECT_EQ(LogCount(logged), 1u) << logged;
    }
}

TEST_F(LanguageSwitchTest, LabelsShowTheirWordAndFollowEverySwitch) {
    CreateHost();
    LanguageItem& play = Label("play");
    LanguageItem& back = Label("back");
    Step();
    EXPECT_EQ(TextOf(play), "Play");
    EXPECT_EQ(TextOf(back), "Back");

    EXPECT_TRUE(languages->ChangeLanguage(7).ok());
    EXPECT_EQ(TextOf(play), "Zplay");
    EXPECT_EQ(TextOf(back), "Zback");

    // A label made after the switch starts in the active language.
    LanguageItem& later = Label("play");
    // Subscribing to later switches is not enough for a new label; it must also fetch its word
    // when it starts.
    Step();
    EXPECT_EQ(TextOf(later), "Zplay");
}

TEST_F(LanguageSwitchTest, AMissingWordShowsItsIdAndIsLoggedOncePerLanguage) {
    CreateHost();
    // Two labels ask for the same missing word, and UpdateUI below makes both ask again. A warning
    // for each request would be logged several times, yet one is allowed.
    LanguageItem& first = Label("back");
    LanguageItem& second = Label("back");
    Step();
    EXPECT_TRUE(languages->ChangeLanguage(3).ok());
    languages->UpdateUI();
    EXPECT_EQ(TextOf(first), "back");
    EXPECT_EQ(TextOf(second), "back");
    EXPECT_EQ(LogCount("Word \"back\" is missing from the language \"Ex\" (3); its labels show "
                       "the id"),
              1u);

    EXPECT_TRUE(languages->ChangeLanguage(0).ok());
    // Showing the id must not overwrite the id held by the label, or the word could not be found
    // again after switching back.
    EXPECT_EQ(TextOf(first), "Back");
}

TEST_F(LanguageSwitchTest, ADestroyedLabelStopsListening) {
    CreateHost();
    LanguageItem& play = Label("play");
    Step();
    // Makes sure the label did subscribe; otherwise the check after its removal would prove
    // nothing.
    ASSERT_TRUE(languages->LanguageChanged.HasListeners());
    engine().Destroy(play.gameObject());
    // The label is examined one step after Destroy, and its reference must not be used from here
    // on. It was the only listener in this test, so none may remain.
    Step();
    EXPECT_FALSE(languages->LanguageChanged.HasListeners());
    EXPECT_TRUE(languages->ChangeLanguage(3).ok());  // must not reach the destroyed label
    EXPECT_EQ(languages->ActiveLanguage().Id, 3);
}

TEST_F(LanguageSwitchTest, ALabelWithoutTextOrManagerIsLoggedAndLeftAlone) {
    // No host is created, so there is no manager to ask. This object also lacks a Text, which is
    // the fault to be logged.
    GameObject& bare = engine().CreateObject("Bare");
    bare.AddComponent<LanguageItem>().Id = "play";
    LanguageItem& orphan = Label("play");
    Step();  // no language manager yet
    EXPECT_EQ(TextOf(orphan), "play");
    EXPECT_EQ(LogCount("LanguageItem on \"Bare\" has no Text to write \"play\" into"), 1u);
}

// Adds a chooser to the same host and files, so the dropdown is tested with the real managers
// behind it.
class LanguageDropdownTest : public LanguageSwitchTest {
  protected:
    Dropdown& CreateDropdown() {
        GameObject& object = engine().CreateObject("LanguageDropdown");
        Dropdown& control = object.AddComponent<Dropdown>();
        // Nothing here hands the chooser its control; it has to find the Dropdown on its own
        // object.
        chooser = &object.AddComponent<LanguageDropdown>();
        return control;
    }
    LanguageDropdown* chooser = nullptr;
};

TEST_F(LanguageDropdownTest, ListsTheLanguagesInFileOrderAndOpensOnTheActiveOne) {
    // Saved before the host exists, because the choice is read when the language manager is
    // created.
    prefs().SetInt("Language", 7);
    CreateHost();
    Dropdown& dropdown = CreateDropdown();
    Step();
    EXPECT_THAT(dropdown.options(), ElementsAre("English", "Ex", "Zed"));
    // The control's value is a position, not an id: id 7 belongs to the third language, hence 2.
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(chooser->dropdown.get(), &dropdown);
}

TEST_F(LanguageDropdownTest, ChoosingSavesTheLanguageAndRelabelsTheLiveLabels) {
    CreateHost();
    Dropdown& dropdown = CreateDropdown();
    LanguageItem& play = Label("play");
    Step();

    // Position 1 is "Ex", whose id is 3. The id is what must be saved, as a position would point
    // elsewhere if the file were reordered.
    dropdown.SetValue(1);

    EXPECT_EQ(prefs().GetInt("Language", -1), 3);
    EXPECT_EQ(languages->ActiveLanguage().Name, "Ex");
    EXPECT_EQ(TextOf(play), "Xplay");
    EXPECT_EQ(levels->ActiveMission().Name, "xx mission 0.0");
    EXPECT_EQ(levels->ActiveMission().Description, "xx briefing");
}

TEST_F(LanguageDropdownTest, FollowsASwitchMadeElsewhereAndIgnoresPositionsItDoesNotList) {
    CreateHost();
    Dropdown& dropdown = CreateDropdown();
    Step();
    EXPECT_TRUE(languages->ChangeLanguage(7).ok());
    // The dropdown follows without a step, so it cannot go on showing a language that is no longer
    // active.
    EXPECT_EQ(dropdown.value(), 2);

    // Valid positions are 0 to 2, so 3 is the first past the end and -1 lies below the start. The
    // handler is called directly, so it has to check the range itself.
    chooser->myDropdownValueChangedHandler(3);
    chooser->myDropdownValueChangedHandler(-1);
    EXPECT_EQ(languages->ActiveLanguage().Name, "Zed");
    EXPECT_EQ(prefs().GetInt("Language", -1), 7);
}

}  // namespace
}  // namespace longshot
