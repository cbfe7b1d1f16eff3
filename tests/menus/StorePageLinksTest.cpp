/*
 * Checks how StorePage reads its maker and social links from JSON, and which links it agrees to
 * open. Reading never fails as a whole in these tests: a bad or missing link keeps its default and
 * adds one entry to the caller's list of problems. Opening is checked through the engine's
 * recorded links and its log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/StorePage.h"
#include "platform/json/JsonNode.h"
#include "platform/scene/Engine.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/PlatformServices.h"

namespace longshot {
namespace {

// The text has to be valid JSON, so that the problems collected come from the page's fields and
// not from the syntax.
StorePage ReadText(const std::string& text, std::vector<std::string>& problems) {
    auto parsed = JsonNode::Parse(text);
    EXPECT_TRUE(parsed) << text;
    return StorePage::Read(parsed.root(), problems);
}

TEST(StorePageLinks, ReadsTheMakerPageAndBothSocialPages) {
    std::vector<std::string> problems;
    const StorePage page = ReadText(
        R"({"AppId": "a.b", "DetailsPage": "https://d", "MakerPage": "https://m",
            "SocialPages": ["https://s1", "https://s2"]})",
        problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(page.MakerPage, "https://m");
    EXPECT_EQ(page.SocialPages[0], "https://s1");
    EXPECT_EQ(page.SocialPages[1], "https://s2");
}

TEST(StorePageLinks, BadOrMissingPagesKeepTheirDefaultsOneProblemEach) {
    struct Case {
        const char* pages;
        std::vector<std::string> expected;  // fragments, one per problem
        std::string maker;
    };
    const std::string fallback(StorePage::kDefaultMakerPage);
    // The rows mix absent, mistyped and empty values. In the second, the number 7 is accepted as
    // the text "7" and raises no problem, while a plain string in place of the array costs both
    // social pages. In the third, an empty string counts as missing, giving three problems.
    const Case cases[] = {
        {R"("SocialPages": ["https://s1"])",
         {"\"MakerPage\" missing", "\"SocialPages\"[1]"},
         fallback},
        {R"("MakerPage": 7, "SocialPages": "https://s1")",
         {"\"SocialPages\"[0]", "\"SocialPages\"[1]"},
         "7"},
        {R"("MakerPage": "", "SocialPages": [{}, ""])",
         {"\"MakerPage\" missing", "\"SocialPages\"[0]", "\"SocialPages\"[1]"},
         fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        std::vector<std::string> problems;
        const StorePage page = ReadText(
            std::string(R"({"AppId": "a.b", "DetailsPage": "https://d", )") + c.pages + "}",
            problems);
        // Equal sizes are asserted first because the loop uses the same index for both lists.
        ASSERT_EQ(problems.size(), c.expected.size());
        for (std::size_t i = 0; i < problems.size(); ++i) {
            EXPECT_NE(problems[i].find(c.expected[i]), std::string::npos) << problems[i];
        }
        EXPECT_EQ(page.MakerPage, c.maker);
        EXPECT_EQ(page.SocialPages[1], StorePage::kDefaultSocialPages[1]);
    }
}

TEST(StorePageLinks, ALinkOfAnotherSchemeIsRefusedAndLogged) {
    Engine engine;
    StorePage::OpenIn(engine, "file:///etc/passwd", "The first social page");
    // The cast to a reference throws if the engine holds another kind of link opener, so the test
    // cannot pass without a record to look at.
    const auto& links = dynamic_cast<RecordedLinks&>(engine.services().links());
    EXPECT_TRUE(links.opened().empty());
    EXPECT_TRUE(engine.log().Contains("The first social page was not opened"));
}

}  // namespace
}  // namespace longshot
