/*
 * Checks how ad settings are parsed, overridden and read, from single fill texts up to a whole
 * resource. Tables of cases drive the larger tests, and each row starts from a fresh AdSettings so
 * that no row depends on another. The rule under test is that bad input leaves the default or
 * earlier value in place and is reported: through a Status for an override, a list of problems for
 * a JSON document, and log lines for a resource. Messages are matched by fragment, so their
 * remaining wording may change freely.
 */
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

// The check is an EXPECT because the fatal ASSERT macros return void and cannot be used in a
// function that returns a value.
JsonNode Parsed(std::string_view text) {
    auto parsed = JsonNode::Parse(text);
    EXPECT_TRUE(parsed) << text;
    return parsed.root();
}

// The mode and probability are compared only for valid rows, so refused rows carry {} and 0 as
// fillers.
struct FillCase {
    const char* text;
    bool valid;
    AdFill::Mode mode;
    double probability;
};

// The words are case-sensitive and a number must lie in 0 to 1 with nothing after it. "never" and
// "0" share probability 0 but must keep different modes.
TEST(AdFillTest, ParsesAlwaysNeverAndProbabilitiesOnly) {
    const FillCase cases[] = {
        {"always", true, AdFill::Mode::Always, 1},
        {"never", true, AdFill::Mode::Never, 0},
        {"0", true, AdFill::Mode::Probability, 0},
        {"0.25", true, AdFill::Mode::Probability, 0.25},
        {"0.1234567", true, AdFill::Mode::Probability, 0.1234567},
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
        // Fatal, because a valid row goes on to dereference the optional, which must not be empty
        // there.
        ASSERT_EQ(fill.has_value(), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(fill->mode(), c.mode) << c.text;
            EXPECT_DOUBLE_EQ(fill->probability(), c.probability) << c.text;
            // The text form must lose nothing: 0.1234567 written with six significant digits would
            // read back as 0.123457 and fail here.
            EXPECT_EQ(AdFill::Parse(fill->ToText()), fill) << c.text;
        }
    }
}

// Rows with an error fragment must be refused, and the others must be accepted.
struct OverrideCase {
    const char* key;
    const char* value;
    const char* error;  // a fragment of the refusal; empty when accepted
};

// The load delay rows sit on both sides of the upper bound, with 3600 accepted and 3601 refused.
// The key rows separate two refusals: "third.fill" names no known network, while "first.colour"
// names a known network with an unknown setting, and each has its own message.
TEST(AdSettingsTest, OverridesSetValidValuesAndRefuseTheRestUnchanged) {
    const OverrideCase cases[] = {
        {"first.fill", "0.3", ""},
        {"first.loadDelay", "2.5", ""},
        {"second.loadDelay", "0.1234567", ""},  // reads back to the last digit
        {"second.loadDelay", "3600", ""},
        {"second.outcome", "manual", ""},
        {"second.fill", "always", ""},
        {"first.fill", "sometimes", "is not a fill"},
        {"first.loadDelay", "-1", "is not a load delay"},
        {"second.loadDelay", "3601", "is not a load delay"},
        {"second.outcome", "finish", "is not an outcome"},
        {"third.fill", "always", "no ad setting"},
        {"first.colour", "red", "no ad network setting"},
        {"GameID", "x", "no ad setting"},
        {"first", "always", "no ad setting"},
        {"first.", "always", "no ad network setting"},
    };
    for (const auto& c : cases) {
        AdSettings settings;
        // Taken for unknown keys too, so ValueText must cope with a key such as "GameID" and give
        // the same text before and after the refusal.
        const std::string before = settings.ValueText(c.key);
        const Status applied = settings.ApplyOverride(c.key, c.value);
        // Wrapping the pointer in a string_view tests the characters; a bare const char* would be
        // non-null for an empty literal as well.
        if (std::string_view(c.error).empty()) {
            EXPECT_TRUE(applied.ok()) << c.key << "=" << c.value << ": " << applied.why();
            // The text must come back exactly as given, so "2.5" may not turn into "2.500000".
            EXPECT_EQ(settings.ValueText(c.key), c.value) << c.key;
        } else {
            EXPECT_FALSE(applied.ok()) << c.key << "=" << c.value;
            EXPECT_THAT(applied.why(), HasSubstr(c.error)) << c.key << "=" << c.value;
            EXPECT_EQ(settings.ValueText(c.key), before) << c.key;
        }
    }
}

// Feeding each default text back through ApplyOverride ties the writer and the parser of every key
// together. A key added to Keys() therefore needs a non-empty default text that its own parser
// accepts.
TEST(AdSettingsTest, DefaultsNeverFillAndEveryKeyHasATextThatReadsBack) {
    const AdSettings defaults;
    EXPECT_EQ(defaults.first.fill, AdFill::Never());
    EXPECT_EQ(defaults.second.fill, AdFill::Never());
    EXPECT_THAT(AdSettings::Keys(), ::testing::Contains("second.outcome"));
    for (const std::string& key : AdSettings::Keys()) {
        AdSettings settings;
        EXPECT_NE(settings.ValueText(key), "") << key;
        EXPECT_TRUE(settings.ApplyOverride(key, defaults.ValueText(key)).ok()) << key;
    }
}

// The load delay is given once as a number and once as text, since both forms must be read without
// a problem line.
TEST(AdSettingsTest, ACompleteDocumentIsReadWithoutProblems) {
    std::vector<std::string> problems;
    const AdSettings settings = AdSettings::Read(Parsed(R"({
        "first": {"fill": "always", "loadDelay": 1.5, "outcome": "skipped"},
        "second": {"fill": "0.5", "loadDelay": "0", "outcome": "manual"}})"),
                                                 problems);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    EXPECT_EQ(settings.first.fill, AdFill::Always());
    EXPECT_DOUBLE_EQ(settings.first.loadDelay, 1.5);
    EXPECT_EQ(settings.first.outcome, ShowOutcome::Skipped);
    EXPECT_EQ(settings.second.fill, AdFill::WithProbability(0.5));
    EXPECT_EQ(settings.second.outcome, ShowOutcome::Manual);
}

// One row pairs a JSON document with one setting to compare with its default and one problem to
// look for.
struct DocumentCase {
    const char* document;
    const char* key;      // the setting that falls back
    const char* problem;  // a fragment of its problem line
};

// For an unknown member the key names some other setting, which shows that the stray member
// disturbs nothing else.
TEST(AdSettingsTest, MissingBadAndUnknownMembersKeepDefaultsAndAreReported) {
    const DocumentCase cases[] = {
        {R"({"first": {}})", "first.fill", "first.fill: missing; uses the default \"never\""},
        {R"({"first": {}})", "second.loadDelay", "second.loadDelay: missing; uses the default"},
        {R"({"GameID": "g"})", "first.outcome", "GameID: no such setting"},
        {R"({"first": {"fill": "often"}})", "first.fill", "first.fill: \"often\" is not a fill"},
        {R"({"first": {"loadDelay": [1]}})", "first.loadDelay", "must be text or a number"},
        {R"({"second": "fast"})", "second.fill", "second: must be an object"},
        {R"({"third": {}})", "second.outcome", "third: no such setting"},
        {R"({"first": {"speed": 2}})", "first.outcome", "first.speed: no such setting"},
        {R"([1, 2])", "first.fill", "the top level must be an object"},
    };
    const AdSettings defaults;
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        const AdSettings settings = AdSettings::Read(Parsed(c.document), problems);
        EXPECT_EQ(settings.ValueText(c.key), defaults.ValueText(c.key)) << c.document;
        // Most rows leave out many settings, each of which may add its own problem, so the list is
        // searched for one match and not compared whole.
        EXPECT_THAT(problems, ::testing::Contains(HasSubstr(c.problem))) << c.document;
    }
}

// Reads the real resource folder, so an edit to the packaged ad settings that causes a problem
// line fails here.
TEST(AdSettingsTest, ThePackagedSettingsReadCleanly) {
    Log log;
    const ResourceLoader resources(ResourceLoader::DefaultRoot(), log);
    const AdSettings settings = AdSettings::Load(resources, log);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    // A fill other than the default shows that the values came from the resource and not from the
    // fallback.
    EXPECT_NE(settings.first.fill, AdFill::Never());
}

TEST(AdSettingsTest, AMissingResourceKeepsEveryDefaultWithALogLine) {
    testing::TempDir empty;
    Log log;
    const ResourceLoader resources(empty.path(), log);
    const AdSettings settings = AdSettings::Load(resources, log);
    EXPECT_EQ(settings.first.fill, AdFill::Never());
    EXPECT_TRUE(log.Contains("The ad settings \"ads\" could not be read"));
}

// One bad member does not spoil its neighbours: the outcome beside the refused fill is still used.
// Log lines carry the resource name "ads" before the problem text.
TEST(AdSettingsTest, ProblemsOfTheResourceAreLoggedOneLineEach) {
    testing::TempDir dir;
    dir.Write("ads.json", R"({"first": {"fill": "often", "outcome": "skipped"}})");
    Log log;
    const ResourceLoader resources(dir.path(), log);
    const AdSettings settings = AdSettings::Load(resources, log);
    EXPECT_EQ(settings.first.outcome, ShowOutcome::Skipped);
    EXPECT_TRUE(log.Contains("ads: first.fill: \"often\" is not a fill"));
    EXPECT_TRUE(log.Contains("ads: second.fill: missing"));
}

}  // namespace
}  // namespace longshot
