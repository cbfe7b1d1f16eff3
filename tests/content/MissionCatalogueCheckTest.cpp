/*
 * Pins down the messages of the mission catalogue checks by damaging one sound catalogue in one
 * spot at a time. A case makes its text from kSound through Spoilt, or gives a short text of its
 * own; Parsed turns it into a tree, which goes to ValidateMissionCatalogue, or to
 * CompareMissionCatalogues beside the undamaged tree. A case expects exactly one complete message,
 * so a second message caused by the same damage fails it too. The replacements work on the raw
 * text before parsing, so they depend on the spacing, quoting and line breaks of kSound.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "content/MissionCatalogueCheck.h"
#include "platform/json/JsonNode.h"

namespace longshot {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two cities; numbers and flags spelled both quoted and plain, as both are read alike. The
// group "South" has an id that is not its position, which is allowed.
constexpr std::string_view kSound = R"({"Cities": [
 {"Name": "Alpha", "Id": "0", "MissionGroups": [
  {"Name": "North", "Id": "0", "Completed": "false", "ShowTarget": "true", "Missions": [
   {"Name": "First", "Description": "d1", "Goal": "g1", "FailMessage": "f1", "SuccessMessage": "s1",
    "EnergyConsume": "1", "Id": "0", "Health": "40",
    "Rewards": {"First": {"Coin": "100", "Energy": "1"}, "Replay": {"Coin": "25", "Energy": "0"}}},
   {"Name": "Second", "Description": "d2", "Goal": "g2", "FailMessage": "f2", "SuccessMessage": "s2",
    "EnergyConsume": "1", "Id": "1", "Health": "50",
    "Rewards": {"First": {"Coin": "150", "Energy": "0"}, "Replay": {"Coin": "30", "Energy": "0"}}}]},
  {"Name": "South", "Id": 4, "Missions": [
   {"Name": "Third", "Description": "d3", "Goal": "g3", "FailMessage": "f3", "SuccessMessage": "s3",
    "EnergyConsume": 2, "Id": 0, "Health": 60, "Completed": true,
    "Rewards": {"First": {"Coin": 200, "Energy": 1}, "Replay": {"Coin": 50, "Energy": 0}}}]}]},
 {"Name": "Beta", "Id": 1, "MissionGroups": [
  {"Name": "East", "Id": 0, "Missions": [
   {"Name": "Fourth", "Description": "d4", "Goal": "g4", "FailMessage": "f4", "SuccessMessage": "s4",
    "EnergyConsume": 3, "Id": 0, "Health": 70,
    "Rewards": {"First": {"Coin": 300, "Energy": 2}, "Replay": {"Coin": 75, "Energy": 0}}}]}]}]})";

// The sound catalogue with its first occurrence of `from` replaced.
std::string Spoilt(std::string_view from, std::string_view to) {
    // Works on a copy, so every case starts from the same kSound.
    std::string text(kSound);
    // Where a pattern occurs more than once, the first place takes the damage: "EnergyConsume":
    // "1" stands in both North missions, so the change lands in Missions[0] and the expected path
    // must say so.
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // The failed expectation above does not stop the function. Without this guard, replace would
    // throw std::out_of_range for npos.
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// A syntax slip in a test text is recorded here with the parser's own message, which tells it
// apart from a wrong result of the check. EXPECT is used because ASSERT needs a function that
// returns void.
JsonNode Parsed(std::string_view text) {
    const auto parsed = JsonNode::Parse(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error().message;
    return parsed.root();
}

// The baseline for the damaged variants: a problem in kSound itself would be added to their lists
// and break the exact matches. It also shows that flags may be left out, as South and East have
// neither "Completed" nor "ShowTarget".
TEST(MissionCatalogueCheckTest, ASoundCatalogueHasNoProblems) {
    EXPECT_THAT(ValidateMissionCatalogue(Parsed(kSound)), IsEmpty());
}

// Paths count positions in the arrays from 0 and do not use ids. City and mission ids must equal
// their position, while a group id need only be 0 or more and unique within its city: North and
// East both have id 0 without a problem, but South with id 0 clashes with North.
TEST(MissionCatalogueCheckTest, EachFaultIsNamedWithItsPlace) {
    // Ends with the colon and space that separate place and problem. As a string_view it has to
    // become a std::string before a literal can be added to it.
    constexpr std::string_view kMission0 = "Cities[0].MissionGroups[0].Missions[0]: ";
    // Each edit keeps the JSON well formed and avoids side effects. Putting 7 in front of Beta
    // moves Beta to position 2, so its id becomes 2 as well and the 7 is the sole fault. To empty
    // a list, the text closes it early and moves its old entries under "Old". A flag may be quoted
    // or plain, but the number 1 is no flag and is reported as "1".
    const struct {
        // Printed when the case fails; the check never sees it.
        const char* what;
        // Owns its characters, because Spoilt returns a temporary that a view would outlive.
        std::string text;
        // Compared for equality, so path, quotes and wording all count.
        std::string problem;
    } cases[] = {
        {"root not an object", "[1, 2]", "the root is not an object"},
        {"no cities", R"({"Towns": []})", "\"Cities\" is missing"},
        {"cities not a list", R"({"Cities": "many"})", "\"Cities\" is \"many\", not an array"},
        {"no city at all", R"({"Cities": []})", "\"Cities\" holds no city"},
        {"city not an object",
         Spoilt(R"({"Name": "Beta", "Id": 1)", R"(7, {"Name": "Beta", "Id": 2)"),
         "Cities[1]: \"7\" is not an object"},
        {"city id not its position", Spoilt(R"("Beta", "Id": 1)", R"("Beta", "Id": 5)"),
         "Cities[1]: \"Id\" is 5, not its position 1"},
        {"city without a name", Spoilt(R"("Name": "Alpha", )", ""),
         "Cities[0]: \"Name\" is missing"},
        {"city without groups", Spoilt(R"("Id": 1, "MissionGroups": [)", R"("Id": 1, "Groups": [)"),
         "Cities[1]: \"MissionGroups\" is missing"},
        {"city with no group", R"({"Cities": [{"Name": "A", "Id": 0, "MissionGroups": []}]})",
         "Cities[0]: \"MissionGroups\" holds no mission group"},
        {"group id repeated", Spoilt(R"("South", "Id": 4)", R"("South", "Id": "0")"),
         "Cities[0].MissionGroups[1]: \"Id\" 0 is already the id of Cities[0].MissionGroups[0]"},
        {"group id negative", Spoilt(R"("South", "Id": 4)", R"("South", "Id": -1)"),
         "Cities[0].MissionGroups[1]: \"Id\" is -1, below 0"},
        {"group without a name", Spoilt(R"("Name": "East", )", ""),
         "Cities[1].MissionGroups[0]: \"Name\" is missing"},
        {"group flag not a flag", Spoilt(R"("ShowTarget": "true")", R"("ShowTarget": "maybe")"),
         "Cities[0].MissionGroups[0]: \"ShowTarget\" is \"maybe\", not true or false"},
        {"group with no mission",
         Spoilt(R"("Id": 0, "Missions": [
   {"Name": "Fourth")",
                R"("Id": 0, "Missions": [], "Old": [
   {"Name": "Fourth")"),
         "Cities[1].MissionGroups[0]: \"Missions\" holds no mission"},
        {"mission id not its position", Spoilt(R"("Id": "1", "Health")", R"("Id": "2", "Health")"),
         "Cities[0].MissionGroups[0].Missions[1]: \"Id\" is 2, not its position 1"},
        {"empty text", Spoilt(R"("Goal": "g1")", R"("Goal": "")"),
         std::string(kMission0) + "\"Goal\" is empty"},
        {"text that is an object", Spoilt(R"("FailMessage": "f1")", R"("FailMessage": {})"),
         std::string(kMission0) + "\"FailMessage\" is {}, not a text"},
        {"missing text", Spoilt(R"(, "SuccessMessage": "s1")", ""),
         std::string(kMission0) + "\"SuccessMessage\" is missing"},
        {"no health", Spoilt(R"("Health": "40")", R"("Health": "0")"),
         std::string(kMission0) + "\"Health\" is 0, below 1"},
        {"health not a number", Spoilt(R"("Health": "40")", R"("Health": "ten")"),
         std::string(kMission0) + "\"Health\" is \"ten\", not a whole number"},
        {"negative energy cost", Spoilt(R"("EnergyConsume": "1")", R"("EnergyConsume": "-1")"),
         std::string(kMission0) + "\"EnergyConsume\" is -1, below 0"},
        {"mission flag not a flag", Spoilt(R"("Completed": true)", R"("Completed": 1)"),
         "Cities[0].MissionGroups[1].Missions[0]: \"Completed\" is \"1\", not true or false"},
        {"no rewards",
         Spoilt(R"("Health": "40",
    "Rewards")",
                R"("Health": "40",
    "Prizes")"),
         std::string(kMission0) + "\"Rewards\" is missing"},
        {"no replay reward", Spoilt(R"("Replay": {"Coin": "25")", R"("Again": {"Coin": "25")"),
         std::string(kMission0) + "\"Rewards\" has no \"Replay\" reward object"},
        {"negative coins", Spoilt(R"("Coin": "100")", R"("Coin": "-5")"),
         "Cities[0].MissionGroups[0].Missions[0].Rewards.First: \"Coin\" is -5, below 0"},
        {"reward without energy", Spoilt(R"("Coin": "25", "Energy": "0")", R"("Coin": "25")"),
         "Cities[0].MissionGroups[0].Missions[0].Rewards.Replay: \"Energy\" is missing"},
    };
    // EXPECT lets the loop go on, so one failing case does not hide the ones after it.
    for (const auto& c : cases) {
        EXPECT_THAT(ValidateMissionCatalogue(Parsed(c.text)), ElementsAre(c.problem)) << c.what;
    }
}

// Covers a translated mission name and description, a number that is quoted on one side, and a
// flag that is "false" on one side and absent on the other. City names are not free to differ; the
// test below has a case for that.
TEST(MissionCatalogueCheckTest, LanguageVersionsMayDifferInTextsAndSpellingOnly) {
    std::string translated(kSound);
    // The three edits pile up in the same text, so a single comparison has to accept them
    // together.
    for (const auto& [from, to] :
         {std::pair{"\"First\", \"Description\": \"d1\"", "\"Premier\", \"Description\": \"b1\""},
          std::pair{"\"Health\": 60", "\"Health\": \"60\""},
          std::pair{"\"Completed\": \"false\", ", ""}}) {
        // The pair holds character pointers, so the length is measured through a string_view. If a
        // pattern is not in the text, replace throws and the test fails.
        translated.replace(translated.find(from), std::string_view(from).size(), to);
    }
    EXPECT_THAT(
        CompareMissionCatalogues(Parsed(kSound), "levels-en", Parsed(translated), "levels-fr"),
        IsEmpty());
}

// A difference names the place, then the value on each side under the label passed for it. Lists
// of unequal length give one message with both counts and none for the entry without a partner:
// without Beta the result is just 2 against 1. An absent id is shown as "missing", whereas an
// absent flag counts as false.
TEST(MissionCatalogueCheckTest, StructureIdsAndNumbersMustMatchAcrossLanguages) {
    // Has no colon, unlike kMission0 above, because one case continues the path with
    // ".Rewards.First".
    constexpr std::string_view kFirstMission = "Cities[0].MissionGroups[0].Missions[0]";
    const struct {
        const char* what;
        // The second side of the comparison. The first side is kSound in every case, so the
        // levels-en value comes first.
        std::string other;
        std::string difference;
    } cases[] = {
        {"a city fewer",
         Spoilt(R"(,
 {"Name": "Beta")",
                R"(], "Old": [
 {"Name": "Beta")"),
         "\"Cities\" holds 2 in levels-en, 1 in levels-fr"},
        {"another group id", Spoilt(R"("South", "Id": 4)", R"("South", "Id": 5)"),
         "Cities[0].MissionGroups[1]: \"Id\" is 4 in levels-en, 5 in levels-fr"},
        {"a mission fewer",
         Spoilt(R"(,
   {"Name": "Second")",
                R"(],"Old": [
   {"Name": "Second")"),
         "Cities[0].MissionGroups[0]: \"Missions\" holds 2 in levels-en, 1 in "
         "levels-fr"},
        {"another health", Spoilt(R"("Health": "40")", R"("Health": "45")"),
         std::string(kFirstMission) + ": \"Health\" is 40 in levels-en, 45 in levels-fr"},
        {"another reward", Spoilt(R"("Coin": "100")", R"("Coin": "120")"),
         std::string(kFirstMission) +
             ".Rewards.First: \"Coin\" is 100 in levels-en, 120 in levels-fr"},
        {"a mission marked completed",
         Spoilt(R"("Health": "40",)", R"("Health": "40", "Completed": "true",)"),
         std::string(kFirstMission) + ": \"Completed\" is false in levels-en, true in levels-fr"},
        {"a group flag", Spoilt(R"("ShowTarget": "true")", R"("ShowTarget": "false")"),
         "Cities[0].MissionGroups[0]: \"ShowTarget\" is true in levels-en, false in "
         "levels-fr"},
        {"an id that is missing", Spoilt(R"("Beta", "Id": 1, )", R"("Beta", )"),
         "Cities[1]: \"Id\" is 1 in levels-en, missing in levels-fr"},
        {"no cities at all", R"({"Towns": []})", "levels-fr has no \"Cities\" array"},
        {"a translated city name, which names its map",
         Spoilt(R"({"Name": "Alpha")", R"({"Name": "Alfa")"),
         "Cities[0]: \"Name\" is \"Alpha\" in levels-en, \"Alfa\" in levels-fr"},
    };
    // The order of the arguments matters: swapping the catalogues without their labels would swap
    // the values in the messages.
    for (const auto& c : cases) {
        EXPECT_THAT(
            CompareMissionCatalogues(Parsed(kSound), "levels-en", Parsed(c.other), "levels-fr"),
            ElementsAre(c.difference))
            << c.what;
    }
}

}  // namespace
}  // namespace longshot
