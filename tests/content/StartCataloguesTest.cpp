/*
 * Tests how JSON files read before the start are handed to the managers that need them.
 * StartCatalogues::Read loads the files, Lend passes them to the resource loader, and the managers
 * made by Launch take them from there. The folder is written with the tag "first" before the read
 * and "second" after it, so a name on a record tells which read it came from. Lent catalogues
 * serve the start alone: after the first frame the leftovers are gone and a change of language
 * reads the file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/LanguageManager.h"
#include "content/LevelsManager.h"
#include "content/StartCatalogues.h"
#include "content/WeaponsManager.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace longshot {
namespace {

using ::testing::HasSubstr;

// The second language has id 3 at position 1, so ChangeLanguage(3) works only if languages are
// found by id. The tag goes into the names and not into the file names, which have to stay the
// same when the folder is written again.
std::string Languages(std::string_view tag) {
    const std::string t(tag);
    return R"({"Languages": [{"Name": ")" + t + R"( English", "Id": 0, "LevelJsonName": "levels-en",
        "Words": {}}, {"Name": ")" +
           t + R"( Ex", "Id": 3, "LevelJsonName": "levels-xx",
        "Words": {}}]})";
}

// One city, one group, one mission named after the tag.
std::string Missions(std::string_view tag) {
    return R"({"Cities": [{"Name": "Harbour", "Id": 0, "MissionGroups": [{"Name": "g", "Id": 0,
        "Missions": [{"Name": ")" +
           std::string(tag) + R"(", "Id": 0, "Health": 100}]}]}]})";
}

std::string Weapons(std::string_view name) {
    return R"({"Weapons": [{"Name": ")" + std::string(name) +
           R"(", "ID": 0, "BaseDamage": 50, "Purchased": true}]})";
}

// Every file the start reads, each spelling `tag`, so a test can tell which read a manager saw.
void WriteContent(testing::TempDir& dir, std::string_view tag) {
    const std::string t(tag);
    // Each suffix marks the file, so a name like "first en" tells both the read and the language.
    dir.Write("weapons.json", Weapons(t + "-gun"));
    dir.Write("languages.json", Languages(t));
    dir.Write("levels-en.json", Missions(t + " en"));
    dir.Write("levels-xx.json", Missions(t + " xx"));
}

class StartCataloguesTest : public testing::GameFixture {
  protected:
    // The folder is filled and made the resource root before the test body runs, since both Read
    // and Launch look there. GoogleTest builds a new fixture for each test, so each one begins
    // with "first".
    StartCataloguesTest() {
        WriteContent(content, "first");
        engine().resources().SetRoot(content.path());
    }

    // The managers in the order of the manager host template, through the first frame.
    void Launch() {
        GameObject& host = engine().CreateObject("MainParent");
        host.SetTag("MainScripts");
        weapons = &host.AddComponent<WeaponsManager>();
        // Must come before the levels manager, which reads the mission file of the language chosen
        // by then.
        languages = &host.AddComponent<LanguageManager>();
        levels = &host.AddComponent<LevelsManager>();
        Step();
    }

    // Usable once levels is set, by Launch or by the test itself.
    std::string MissionName() const { return levels->ActiveMission().Name; }

    testing::TempDir content;
    WeaponsManager* weapons = nullptr;
    LanguageManager* languages = nullptr;
    LevelsManager* levels = nullptr;
};

TEST_F(StartCataloguesTest, TheManagersUseWhatWasReadBeforeTheStartAndReadNoFileAgain) {
    const StartCatalogues catalogues = StartCatalogues::Read(engine().resources());
    // Anything read from the files from now on would say "second".
    WriteContent(content, "second");
    // Lent before Launch, because the managers look for their catalogues while they start.
    engine().resources().Lend(catalogues.Lendable());
    Launch();

    EXPECT_EQ(weapons->AllWeapons.at(0).Name, "first-gun");
    EXPECT_EQ(languages->ActiveLanguage().Name, "first English");
    EXPECT_EQ(MissionName(), "first en");
    // After the start a switch reads the chosen language's file.
    EXPECT_TRUE(languages->ChangeLanguage(3).ok());
    // A "first xx" catalogue had been lent too, so "second xx" proves that the switch went to the
    // file.
    EXPECT_EQ(MissionName(), "second xx");
    EXPECT_TRUE(languages->ChangeLanguage(0).ok());
    // Going back reads again as well: the "first en" missions used at the start are not kept for
    // later.
    EXPECT_EQ(MissionName(), "second en");
}

TEST_F(StartCataloguesTest, CataloguesLeftAfterTheStartAreDropped) {
    const StartCatalogues catalogues = StartCatalogues::Read(engine().resources());
    WriteContent(content, "second");
    engine().resources().Lend(catalogues.Lendable());
    Launch();

    // "levels-xx" was read for the check but no manager needed it at start.
    EXPECT_FALSE(engine().resources().TakeLent("levels-xx"));
    // Had the unused catalogue stayed with the loader, this switch would show "first xx".
    EXPECT_TRUE(languages->ChangeLanguage(3).ok());
    EXPECT_EQ(MissionName(), "second xx");
}

// Reading the catalogues has no effect on the managers by itself; without Lend they find the newer
// files.
TEST_F(StartCataloguesTest, WithNothingLentEveryManagerReadsItsFile) {
    const StartCatalogues catalogues = StartCatalogues::Read(engine().resources());
    WriteContent(content, "second");
    Launch();

    EXPECT_EQ(weapons->AllWeapons.at(0).Name, "second-gun");
    EXPECT_EQ(MissionName(), "second en");
    EXPECT_FALSE(engine().resources().TakeLent("weapons"));
}

TEST_F(StartCataloguesTest, TheMissionsAreReadOnceInTheSavedLanguage) {
    // The saved id has to be in place before the language manager is created, since it picks its
    // language at that point.
    prefs().SetInt(LanguageManager::kPrefsKey, 3);
    GameObject& host = engine().CreateObject("MainParent");
    languages = &host.AddComponent<LanguageManager>();
    levels = &host.AddComponent<LevelsManager>();
    // Created after the language was chosen, the levels manager reads that language's file.
    EXPECT_EQ(MissionName(), "first xx");

    // The first frame has no reason to read it again.
    WriteContent(content, "second");
    // The file now says "second xx", so a repeated read in this frame would show in the name.
    Step();
    EXPECT_EQ(MissionName(), "first xx");
}

// One language file brings three faults together: a file named twice that does not parse, a name
// without a file, and a name that climbs out of the folder.
TEST_F(StartCataloguesTest, EachFileTheLanguagesNameIsReadOnceAndFaultsSayWhere) {
    content.Write("languages.json", R"({"Languages": [
        {"Name": "A", "Id": 0, "LevelJsonName": "levels-en"},
        {"Name": "B", "Id": 1, "LevelJsonName": "levels-xx"},
        {"Name": "C", "Id": 2, "LevelJsonName": "levels-xx"},
        {"Name": "D", "Id": 3, "LevelJsonName": "levels-zz"},
        {"Name": "E", "Id": 4, "LevelJsonName": "../outside"}]})");
    // The comma with no value before it stands on the second line, which is the line the reason
    // has to give.
    content.Write("levels-xx.json", "{\n  \"Cities\": [,]\n}");
    // A file that cannot be read does not stop the others; its entry stays in the list and carries
    // the reason.
    const StartCatalogues catalogues = StartCatalogues::Read(engine().resources());

    std::vector<std::string> names;
    for (const auto& catalogue : catalogues.all()) {
        names.push_back(catalogue.name);
    }
    // Checks order and number at once. "levels-en" comes before "languages" although that file
    // names it too, the others follow in the order of the languages, and "levels-xx" appears once
    // for both B and C.
    EXPECT_THAT(names, ::testing::ElementsAre("weapons", "levels-en", "languages", "levels-xx",
                                              "levels-zz", "../outside"));
    // The root tests as true when the file was read; otherwise why() tells the reason.
    EXPECT_TRUE(catalogues.Find("levels-en")->root);
    EXPECT_THAT(catalogues.Find("levels-xx")->root.why(), HasSubstr("not valid JSON: line 2"));
    EXPECT_THAT(catalogues.Find("levels-zz")->root.why(), HasSubstr("missing ("));
    // Turned down because of the name itself, with a reason of its own and not the "missing (" of
    // a file that is not there.
    EXPECT_EQ(catalogues.Find("../outside")->root.why(), "the name leaves the resource folder");
}

}  // namespace
}  // namespace longshot
