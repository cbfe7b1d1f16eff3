/*
 * Tests how JSON text fills City, MissionGroup and Mission records, with complete input and with
 * input that is partial or of the wrong type. CityFrom parses a text and returns a City that holds
 * its groups and missions as nested lists; the tests read single members or the text FormatRecord
 * makes of a record. Filling is lenient: a member that is absent or does not fit keeps its
 * default, and the rest of the record is still read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string_view>

#include "content/City.h"
#include "platform/json/JsonNode.h"
#include "platform/json/RecordFromJson.h"
#include "platform/reflect/FieldTable.h"

namespace longshot {
namespace {

// Only text that is not valid JSON fails here. A well-formed member of the wrong type passes
// without a report, which the tests on defaults rely on.
City CityFrom(std::string_view text) {
    const auto parsed = JsonNode::Parse(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error().message;
    return RecordFromJson<City>(parsed.root());
}

TEST(MissionRecordTest, QuotedAndPlainSpellingsFillTheSameRecords) {
    // The same content twice, first with numbers and flags quoted, one of them as "TRUE" in
    // capitals, then plain. Both run through the same expectations.
    constexpr std::string_view spellings[] = {
        R"({"Name": "Port", "Id": "2", "MissionGroups": [{"Name": "Quay", "Id": "7",
            "Completed": "true", "ShowTarget": "TRUE", "Missions": [{"Name": "Cargo",
            "Description": "brief", "Goal": "goal", "FailMessage": "lost", "SuccessMessage": "won",
            "EnergyConsume": "3", "Id": "0", "Health": "120", "Completed": "true",
            "Rewards": {"First": {"Coin": "500", "Energy": "2"},
                        "Replay": {"Coin": "125", "Energy": "0"}}}]}]})",
        R"({"Name": "Port", "Id": 2, "MissionGroups": [{"Name": "Quay", "Id": 7,
            "Completed": true, "ShowTarget": true, "Missions": [{"Name": "Cargo",
            "Description": "brief", "Goal": "goal", "FailMessage": "lost", "SuccessMessage": "won",
            "EnergyConsume": 3, "Id": 0, "Health": 120, "Completed": true,
            "Rewards": {"First": {"Coin": 500, "Energy": 2},
                        "Replay": {"Coin": 125, "Energy": 0}}}]}]})",
    };
    for (const auto text : spellings) {
        const City city = CityFrom(text);
        // A nested list is printed as its count, MissionGroups=1, so groups and missions are
        // formatted separately below.
        EXPECT_EQ(FormatRecord(City::Fields(), &city), "{Name=Port, Id=2, MissionGroups=1}");
        // ASSERT ends the test before index 0 of an empty list is read.
        ASSERT_EQ(city.MissionGroups.size(), 1u);
        const MissionGroup& group = city.MissionGroups[0];
        EXPECT_EQ(FormatRecord(MissionGroup::Fields(), &group),
                  "{Name=Quay, Id=7, Completed=true, ShowTarget=true, Missions=1}");
        ASSERT_EQ(group.Missions.size(), 1u);
        // The rewards are nested in the JSON but sit directly in the record: Rewards.First with
        // 500 and 2 becomes FirstReward={Coin=500, Energy=2}.
        EXPECT_EQ(FormatRecord(Mission::Fields(), &group.Missions[0]),
                  "{Name=Cargo, Description=brief, Goal=goal, FailMessage=lost, "
                  "SuccessMessage=won, EnergyConsume=3, Id=0, Health=120, Completed=true, "
                  "FirstReward={Coin=500, Energy=2}, ReplayReward={Coin=125, Energy=0}}");
    }
}

// The record's own field names are no JSON keys for rewards. The first mission gets 10 from
// Rewards.First and not 999, and 0 energy because "Replay" is absent; the second has no "Rewards",
// so it stays at 0 coins.
TEST(MissionRecordTest, RewardsComeFromTheRewardsObjectOnly) {
    const City city = CityFrom(R"({"MissionGroups": [{"Missions": [
        {"FirstReward": {"Coin": 999}, "ReplayReward": {"Energy": 9},
         "Rewards": {"First": {"Coin": 10}}},
        {"FirstReward": {"Coin": 999}}]}]})");
    const auto& missions = city.MissionGroups.at(0).Missions;
    ASSERT_EQ(missions.size(), 2u);
    EXPECT_EQ(missions[0].FirstReward.Coin, 10);
    EXPECT_EQ(missions[0].ReplayReward.Energy, 0);
    EXPECT_EQ(missions[1].FirstReward.Coin, 0);
    EXPECT_FALSE(missions[1].Completed);  // absent: not completed
}

TEST(MissionRecordTest, EntriesThatAreNotObjectsKeepTheirPlace) {
    // The saved progress and the navigation go by position, so nothing may shift.
    const City city = CityFrom(R"({"MissionGroups": [
        {"Missions": [{"Name": "a"}, "junk", {"Name": "c"}]}, 5, {"Name": "last"}]})");
    // The 5 becomes a group with default members instead of being dropped, so "last" stays at
    // index 2.
    ASSERT_EQ(city.MissionGroups.size(), 3u);
    EXPECT_EQ(city.MissionGroups[2].Name, "last");
    EXPECT_TRUE(city.MissionGroups[1].Missions.empty());
    const auto& missions = city.MissionGroups[0].Missions;
    // The same holds one level down: "junk" turns into an unnamed mission at index 1, and "c"
    // keeps index 2.
    ASSERT_EQ(missions.size(), 3u);
    EXPECT_EQ(missions[1].Name, "");
    EXPECT_EQ(missions[2].Name, "c");
}

// The misfits are an object for a text, a word for a number, 2 to the power 32 for an id, "yes"
// for a flag and a fraction for a whole number.
TEST(MissionRecordTest, MembersThatDoNotFitKeepTheirDefaults) {
    const City city = CityFrom(R"({"Name": {"x": 1}, "Id": "two", "MissionGroups": [
        {"Id": 4294967296, "Completed": "yes", "Missions": [{"Health": 1.5, "Id": 3}]}]})");
    EXPECT_EQ(city.Name, "");
    EXPECT_EQ(city.Id, 0);
    const MissionGroup& group = city.MissionGroups.at(0);
    EXPECT_EQ(group.Id, 0);
    EXPECT_FALSE(group.Completed);
    EXPECT_EQ(group.Missions.at(0).Health, 0);
    // A misfit does not end the reading of its object: "Id" follows the bad "Health" and still
    // arrives.
    EXPECT_EQ(group.Missions.at(0).Id, 3);
}

}  // namespace
}  // namespace longshot
