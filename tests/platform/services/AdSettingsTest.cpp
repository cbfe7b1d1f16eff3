#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json/JsonNode.h"
#include "platform/log/Log.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/services/AdSettings.h"
#include "platform/services/simulated/AdFill.h"
#include "support/TempDir.h"

namespace longshot {
namespace {

using ::testing::HasSubstr;

JsonNode Parsed(std::string_view text) {
    auto parsed = JsonNode::Parse(text);
    EXPECT_TRUE(parsed) << text;
    return parsed.root();
}

struct FillCase {
    const char* text;
    bool valid;
    AdFill::Mode mode;
    double probability;
};

TEST(AdFillTest, ParsesAlwaysNeverAndProbabilitiesOnly) {
    const FillCase cases[] = {
        {"always", true, AdFill::Mode::Always, 1},
        {"never", true, AdFill::Mode::Never, 0},
        {"0", true, AdFill::Mode::Probability, 0},
        {"0.25", true, AdFill::Mode::Probability, 0.25},
        {"1", true, AdFill::Mode::Probability, 1},
        {"", false, {}, 0},
        {"Always", false, {}, 0},
        {"1.5", false, {}, 0},
        {"-0.1", false, {}, 0},
        {"0.5x", false, {}, 0},
        {"nan", false, {}, 0},
        {"inf", false, {}, 0},
    };
    for (const auto& c : cases) {
        const auto fill = AdFill::Parse(c.text);
        ASSERT_EQ(fill.has_value(), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(fill->mode(), c.mode) << c.text;
            EXPECT_DOUBLE_EQ(fill->probability(), c.probability) << c.text;
            EXPECT_EQ(AdFill::Parse(fill->ToText()), fill) << c.text;
        }
    }
}

struct OverrideCase {
    const char* key;
    const char* value;
    const char* error;  // a fragment of the refusal; empty when accepted
};

TEST(AdSettingsTest, OverridesSetValidValuesAndRefuseTheRestUnchanged) {
    const OverrideCase cases[] = {
        {"GameID", "shop-42", ""},
        {"bannerAdId1", "unit/top", ""},
        {"rewardVideoAdId", "unit/video", ""},
        {"first.fill", "0.3", ""},
        {"first.loadDelay", "2.5", ""},
        {"second.outcome", "manual", ""},
        {"second.fill", "always", ""},
        {"GameID", "", "is not an id"},
        {"interstitialAdId", "line\nbreak", "is not an id"},
        {"first.fill", "sometimes", "is not a fill"},
        {"first.loadDelay", "-1", "is not a load delay"},
        {"second.loadDelay", "3601", "is not a load delay"},
        {"second.outcome", "finish", "is not an outcome"},
        {"third.fill", "always", "no ad setting"},
        {"first.colour", "red", "no ad network setting"},
        {"gameid", "x", "no ad setting"},
    };
    for (const auto& c : cases) {
        AdSettings settings;
        const std::string before = settings.ValueText(c.key);
        const std::string error = settings.ApplyOverride(c.key, c.value);
        if (std::string_view(c.error).empty()) {
            EXPECT_EQ(error, "") << c.key << "=" << c.value;
            EXPECT_EQ(settings.ValueText(c.key), c.value) << c.key;
        } else {
            EXPECT_THAT(error, HasSubstr(c.error)) << c.key << "=" << c.value;
            EXPECT_EQ(settings.ValueText(c.key), before) << c.key;
        }
    }
}

TEST(AdSettingsTest, DefaultsNeverFillAndEveryKeyHasAText) {
    const AdSettings settings;
    EXPECT_EQ(settings.first.fill, AdFill::Never());
    EXPECT_EQ(settings.second.fill, AdFill::Never());
    for (std::string_view key : AdSettings::Keys()) {
        EXPECT_NE(settings.ValueText(key), "") << key;
    }
}

TEST(AdSettingsTest, ACompleteDocumentIsReadWithoutProblems) {
    std::vector<std::string> problems;
    const AdSettings settings = AdSettings::Read(Parsed(R"({
        "GameID": "g", "bannerAdId1": "b1", "bannerAdId2": "b2",
        "interstitialAdId": "i", "rewardVideoAdId": "r",
        "first": {"fill": "always", "loadDelay": 1.5, "outcome": "skipped"},
        "second": {"fill": "0.5", "loadDelay": "0", "outcome": "manual"}})"),
                                                 problems);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    EXPECT_EQ(settings.GameID, "g");
    EXPECT_EQ(settings.bannerAdId2, "b2");
    EXPECT_EQ(settings.first.fill, AdFill::Always());
    EXPECT_DOUBLE_EQ(settings.first.loadDelay, 1.5);
    EXPECT_EQ(settings.first.outcome, ShowOutcome::Skipped);
    EXPECT_EQ(settings.second.fill, AdFill::WithProbability(0.5));
    EXPECT_EQ(settings.second.outcome, ShowOutcome::Manual);
}

struct DocumentCase {
    const char* document;
    const char* key;      // the setting that falls back
    const char* problem;  // a fragment of its problem line
};

TEST(AdSettingsTest, MissingBadAndUnknownMembersKeepDefaultsAndAreReported) {
    const DocumentCase cases[] = {
        {R"({"first": {}})", "GameID", "GameID: missing; uses the default \"longshot-local\""},
        {R"({"first": {"fill": "often"}})", "first.fill", "first.fill: \"often\" is not a fill"},
        {R"({"first": {"loadDelay": [1]}})", "first.loadDelay", "must be text or a number"},
        {R"({"second": "fast"})", "second.fill", "second: must be an object"},
        {R"({"third": {}})", "second.outcome", "third: no such setting"},
        {R"({"first": {"speed": 2}})", "first.outcome", "first.speed: no such setting"},
        {R"([1, 2])", "bannerAdId1", "the top level must be an object"},
    };
    const AdSettings defaults;
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        const AdSettings settings = AdSettings::Read(Parsed(c.document), problems);
        EXPECT_EQ(settings.ValueText(c.key), defaults.ValueText(c.key)) << c.document;
        EXPECT_THAT(problems, ::testing::Contains(HasSubstr(c.problem))) << c.document;
    }
}

TEST(AdSettingsTest, ThePackagedSettingsReadCleanly) {
    Log log;
    const ResourceLoader resources(ResourceLoader::DefaultRoot(), log);
    const AdSettings settings = AdSettings::Load(resources, log);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    EXPECT_NE(settings.first.fill, AdFill::Never());
}

TEST(AdSettingsTest, AMissingResourceKeepsEveryDefaultWithALogLine) {
    testing::TempDir empty;
    Log log;
    const ResourceLoader resources(empty.path(), log);
    const AdSettings settings = AdSettings::Load(resources, log);
    EXPECT_EQ(settings.GameID, AdSettings{}.GameID);
    EXPECT_TRUE(log.Contains("The ad settings \"ads\" could not be read"));
}

TEST(AdSettingsTest, ProblemsOfTheResourceAreLoggedOneLineEach) {
    testing::TempDir dir;
    dir.Write("ads.json", R"({"GameID": "g", "first": {"fill": "often"}})");
    Log log;
    const ResourceLoader resources(dir.path(), log);
    const AdSettings settings = AdSettings::Load(resources, log);
    EXPECT_EQ(settings.GameID, "g");
    EXPECT_TRUE(log.Contains("ads: first.fill: \"often\" is not a fill"));
    EXPECT_TRUE(log.Contains("ads: bannerAdId1: missing"));
}

}  // namespace
}  // namespace longshot
