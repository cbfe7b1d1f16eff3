/*
 * Checks the rule for event names and the way LocalAnalytics turns events into JSON lines, in
 * memory or in analytics.jsonl under a data folder. The tests log events and then read the file
 * back or look at lines(), which must agree with it. Sequence numbers are the thread through most
 * cases: they start at 1 in each session, skip nothing for a refused name, and leave a gap for an
 * event that could not be written.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/json/JsonNode.h"
#include "platform/log/Log.h"
#include "platform/services/AnalyticsError.h"
#include "platform/services/EventNameRule.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/time/Time.h"
#include "support/TempDir.h"

namespace longshot {
namespace {

using ::testing::HasSubstr;

// A file that cannot be opened gives an empty list, because the first getline fails at once.
std::vector<std::string> LinesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Names at kMaxLength pass and one character more fails. The first character must be a letter, so
// a leading digit or underscore is refused although both are accepted later in a name. The last
// row holds bytes outside ASCII.
TEST(EventNameRuleTest, AcceptsTheGamesNamesAndRefusesTheRest) {
    const struct {
        std::string name;
        bool valid;
    } cases[] = {
        {"LoadingScreen", true},
        {"Levels/0/12/3_Completed", true},
        {"Selected_Brackwater-50_Weapon_Button_WeaponScreen", true},
        {"v1.2", true},
        {std::string(EventNameRule::kMaxLength, 'a'), true},
        {std::string(EventNameRule::kMaxLength + 1, 'a'), false},
        {"", false},
        {"0Levels", false},
        {"_private", false},
        {"two words", false},
        {"quote\"d", false},
        {"new\nline", false},
        {"caf\xc3\xa9", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EventNameRule::IsValid(c.name), c.valid) << c.name;
    }
}

class LocalAnalyticsTest : public ::testing::Test {
  protected:
    Log log;
    // Built from log, so it must stay declared after it: members are initialised in the order of
    // declaration.
    Time time{log};
    testing::TempDir data;
};

TEST_F(LocalAnalyticsTest, EachEventIsOneJsonLineWithSessionSequenceAndGameTime) {
    auto analytics = LocalAnalytics::WritingTo(data.path(), log, time, "abc123");
    time.BeginFrame(1.25);
    analytics->LogEvent("LoadingScreen");
    time.BeginFrame(0.5);
    analytics->LogEvent("Play_Button_MenuScreen");

    const auto lines = LinesOf(data.path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    const struct {
        const char* name;
        int sequence;
        double time;
    } expected[] = {{"LoadingScreen", 1, 1.25}, {"Play_Button_MenuScreen", 2, 1.75}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const JsonNode line = JsonNode::Parse(lines[i]).root();
        // The comparison is ordered, so the members must also appear in this order.
        EXPECT_EQ(line.Keys(), (std::vector<std::string>{"name", "session", "sequence", "time"}));
        EXPECT_EQ(line["name"].ReadString(""), expected[i].name);
        EXPECT_EQ(line["session"].ReadString(""), "abc123");
        EXPECT_EQ(line["sequence"].ReadInt(0), expected[i].sequence);
        EXPECT_FLOAT_EQ(line["time"].ReadFloat(0), static_cast<float>(expected[i].time));
    }
    EXPECT_EQ(analytics->lines().back(), lines.back());
}

// Both writers are temporaries that end with their statement, so the second meets a file that
// already exists. It must append, and its numbering starts again at 1; the session id tells the
// two apart.
TEST_F(LocalAnalyticsTest, ALaterSessionAppendsToTheSameFile) {
    LocalAnalytics::WritingTo(data.path(), log, time, "one")->LogEvent("A");
    LocalAnalytics::WritingTo(data.path(), log, time, "two")->LogEvent("B");
    const auto lines = LinesOf(data.path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], HasSubstr("\"one\""));
    EXPECT_THAT(lines[1], HasSubstr("\"two\""));
    EXPECT_THAT(lines[1], HasSubstr("\"sequence\":1"));
}

// The good event gets number 1 because the name is checked before a number is used up. In memory
// there is no file, so file() is empty.
TEST_F(LocalAnalyticsTest, ARefusedNameIsDroppedWithAWarningAndTakesNoNumber) {
    auto analytics = LocalAnalytics::InMemory(log, time, "s");
    analytics->LogEvent("bad name");
    analytics->LogEvent("Good");
    ASSERT_EQ(analytics->lines().size(), 1u);
    EXPECT_THAT(analytics->lines().front(), HasSubstr("\"sequence\":1"));
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().front().level, LogLevel::Warning);
    EXPECT_THAT(log.lines().front().text, HasSubstr("dropped the event \"bad name\""));
    EXPECT_TRUE(analytics->file().empty());
}

// The two failed events use up numbers 1 and 2 but are not kept in lines(), so the third is
// written with number 3. The same object succeeds once the folder is removed, which means a
// failure must not stop later attempts.
TEST_F(LocalAnalyticsTest, AFileThatCannotBeWrittenThrowsForEveryEventAndLeavesAGap) {
    std::filesystem::create_directories(data.path() / "analytics.jsonl");  // a folder in the way
    auto analytics = LocalAnalytics::WritingTo(data.path(), log, time, "s");
    EXPECT_THROW(analytics->LogEvent("First"), AnalyticsError);
    EXPECT_THROW(analytics->LogEvent("Second"), AnalyticsError);
    EXPECT_TRUE(analytics->lines().empty());

    std::filesystem::remove(data.path() / "analytics.jsonl");
    analytics->LogEvent("Third");
    const auto lines = LinesOf(data.path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("\"sequence\":3"));
}

// Creating the writer must leave the disk alone; the first event creates all the missing parent
// folders.
TEST_F(LocalAnalyticsTest, TheDataFolderIsCreatedWhenTheFirstEventComes) {
    const auto folder = data.path() / "not" / "yet";
    auto analytics = LocalAnalytics::WritingTo(folder, log, time, "s");
    EXPECT_FALSE(std::filesystem::exists(folder));
    analytics->LogEvent("LoadingScreen");
    EXPECT_EQ(LinesOf(folder / "analytics.jsonl").size(), 1u);
}

TEST(LocalAnalyticsSessionTest, SessionIdsAreSixteenHexDigitsAndDiffer) {
    const std::string a = LocalAnalytics::NewSessionId();
    const std::string b = LocalAnalytics::NewSessionId();
    EXPECT_EQ(a.size(), 16u);
    // Finding no other character means that every digit is lowercase hexadecimal.
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace longshot
