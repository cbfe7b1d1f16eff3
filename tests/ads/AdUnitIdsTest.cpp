/*
 * Follows the ad unit ids from JSON text to the running ad manager. The plain tests read documents
 * directly or through a resource loader and check the ids and the reported problems. The run tests
 * launch a whole engine on simulated networks that always have ads, so whether ads load depends on
 * the ids alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdUnitIds.h"
#include "ads/AdsFixture.h"
#include "platform/json/JsonNode.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldTable.h"
#include "platform/resources/ResourceLoader.h"
#include "support/TempDir.h"

namespace longshot {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// The expectation reports a bad document but does not stop the test, so root() is taken either
// way; callers pass valid JSON.
JsonNode Parsed(std::string_view text) {
    auto parsed = JsonNode::Parse(text);
    EXPECT_TRUE(parsed) << text;
    return parsed.root();
}

// Each value differs, so two swapped fields would show up in the checks.
constexpr const char* kCompleteIds = R"({
    "GameID": "g-1", "bannerAdId1": "unit/top", "bannerAdId2": "unit/bottom",
    "interstitialAdId": "unit/full", "rewardVideoAdId": "unit/video"})";

TEST(AdUnitIdsTest, ThePackagedIdsReadCleanlyAndGiveEveryIdField) {
    Log log;
    const ResourceLoader resources(ResourceLoader::DefaultRoot(), log);
    const AdUnitIds ids = AdUnitIds::Load(resources, log);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty log.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    // Walks the reflected id fields, so an id field added there needs a packaged value as well.
    for (const Field* field : AdmobManager::IdFields().All()) {
        EXPECT_NE(ids.Of(field->name), "") << field->name;
    }
}

struct DocumentCase {
    const char* document;
    const char* field;    // the id that stays empty
    const char* problem;  // a fragment of its problem line
};

TEST(AdUnitIdsTest, MissingBadAndUnknownMembersAreReportedAndLeaveTheIdEmpty) {
    // One character past the limit and exactly at it: the first must be refused, the second
    // accepted.
    const std::string tooLong(AdUnitIds::kLongestId + 1, 'x');
    const std::string longest(AdUnitIds::kLongestId, 'x');
    const std::string withTooLong = R"({"GameID": ")" + tooLong + R"("})";
    // The raw document holds the JSON escape \t, while the expected line is an ordinary literal
    // with a real tab: the problem quotes the decoded value. The gameID case shows that names are
    // matched with their case.
    const DocumentCase cases[] = {
        {R"({})", "GameID", "GameID: missing; stays empty"},
        {R"({"bannerAdId1": ""})", "bannerAdId1", "bannerAdId1: \"\" is not an id"},
        {R"({"bannerAdId2": "tab\there"})", "bannerAdId2", "bannerAdId2: \"tab\there\" is not"},
        {R"({"interstitialAdId": ["a"]})", "interstitialAdId", "must be text or a number"},
        {R"({"rewardVideoAdId": {}})", "rewardVideoAdId", "must be text or a number"},
        {withTooLong.c_str(), "GameID", "use 1 to 200 printable characters"},
        {R"({"gameID": "g"})", "GameID", "gameID: no such id"},
        {R"(["g"])", "GameID", "the top level must be an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        std::vector<std::string> problems;
        const AdUnitIds ids = AdUnitIds::Read(Parsed(c.document), problems);
        EXPECT_EQ(ids.Of(c.field), "");
        // Looks for one line among possibly several, since these documents leave out other ids
        // too.
        EXPECT_THAT(problems, Contains(HasSubstr(c.problem)));
    }
    std::vector<std::string> problems;
    const std::string withLongest = R"({"GameID": ")" + longest + R"("})";
    EXPECT_EQ(AdUnitIds::Read(Parsed(withLongest), problems).Of("GameID"), longest);
}

TEST(AdUnitIdsTest, ACompleteDocumentIsReadWithoutALogLine) {
    testing::TempDir dir;
    dir.Write("ad_units.json", kCompleteIds);
    Log log;
    const ResourceLoader resources(dir.path(), log);
    const AdUnitIds ids = AdUnitIds::Load(resources, log);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(ids.Of("interstitialAdId"), "unit/full");
    // An unknown field name gives an empty text, just like an id that was not read.
    EXPECT_EQ(ids.Of("noSuchField"), "");
}

class AdUnitIdsRunTest : public testing::AdsFixture {};

TEST_F(AdUnitIdsRunTest, TheManagerTakesItsIdsFromTheResource) {
    testing::TempDir dir;
    dir.Write("ad_units.json", kCompleteIds);
    resources = dir.path();
    Launch(Networks(AdFill::Always(), AdFill::Always()));
    EXPECT_EQ(ads().GameID, "g-1");
    EXPECT_EQ(ads().bannerAdId1, "unit/top");
    EXPECT_EQ(ads().bannerAdId2, "unit/bottom");
    EXPECT_EQ(ads().interstitialAdId, "unit/full");
    EXPECT_EQ(ads().rewardVideoAdId, "unit/video");
    // Waits up to 300 frames, 30 s of game time, for both networks to accept their ids.
    EXPECT_TRUE(StepUntil([this] { return InterstitialLoaded() && second().IsReady(); }));
}

// A build that lost its ids plays on without ads and says why.
TEST_F(AdUnitIdsRunTest, WithoutTheResourceNoAdLoadsAndPlayGoesOn) {
    testing::TempDir empty;
    resources = empty.path();
    Launch(Networks(AdFill::Always(), AdFill::Always()));
    EXPECT_TRUE(Logged("The ad unit ids \"ad_units\" could not be read"));
    EXPECT_EQ(ads().GameID, "");
    // Six seconds of frames give both networks time to start and load if they were going to.
    Step(60);
    ads().isCash = true;
    ads().RewardAmount(100);
    ads().ShowRewardedVideo();
    ads().ShowInterstitial();
    Step(60);
    EXPECT_FALSE(InterstitialLoaded());
    EXPECT_FALSE(RewardedVideoLoaded());
    EXPECT_FALSE(second().IsReady());
    EXPECT_EQ(coins().Coin(), 0);
    // The reward was asked for but no video ran, so it stays pending and the coins stay at 0.
    EXPECT_TRUE(AdmobManager::isCash);
}

}  // namespace
}  // namespace longshot
