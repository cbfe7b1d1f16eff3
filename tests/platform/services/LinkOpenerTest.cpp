/*
 * Checks that RecordedLinks opens a link only for the http, https and market schemes and explains
 * each refusal in its Status.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/services/LinkOpener.h"

namespace longshot {
namespace {

// The scheme is matched without regard to case and must match whole: "HTTP" passes, while "httpx"
// and a link with no scheme are refused.
TEST(LinkOpenerTest, OpensOnlyWebAndStoreLinks) {
    const struct {
        const char* link;
        bool opened;
    } cases[] = {
        {"market://details?id=com.longshot.game", true},
        {"https://play.example/store/apps/details?id=x", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://x#Intent;end", false},
        {"details?id=x", false},
        {"", false},
        {"httpx://example.org", false},
    };
    Log log;
    RecordedLinks links(&log);
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const Status status = links.Open(c.link);
        EXPECT_EQ(status.ok(), c.opened);
        if (c.opened) {
            expected.push_back(c.link);
            EXPECT_TRUE(log.Contains(std::string("Opening link: ") + c.link));
        } else {
            EXPECT_NE(status.why().find("only http, https and market links"), std::string::npos);
        }
    }
    // Comparing the whole list also checks that accepted links are recorded once each and in the
    // order they were opened.
    EXPECT_EQ(links.opened(), expected) << "refused links are never opened";
}

}  // namespace
}  // namespace longshot
