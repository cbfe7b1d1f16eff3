/*
 * Checks how written lines reach three readers of one log: an attached echo stream, the kept
 * history and TakeNew. Most expectations compare the stream's exact text, so level prefixes,
 * newlines and order count as well as the messages. What has been echoed is remembered by the log
 * rather than by the stream, so the order of writes and EchoTo calls decides what a stream
 * receives.
 */
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace longshot {
namespace {

TEST(Log, LinesWrittenBeforeAStreamIsAttachedReachItOnceInOrder) {
    Log log;
    log.Info("opening");
    log.Error("moved aside");
    std::ostringstream first;
    log.EchoTo(&first);
    log.Warning("running");
    EXPECT_EQ(first.str(), "info: opening\nerror: moved aside\nwarning: running\n");

    // Another stream gets only what no stream has seen yet.
    log.EchoTo(nullptr);
    log.Info("unattached");
    std::ostringstream second;
    log.EchoTo(&second);
    // Attaching the same stream again must add nothing, since the first call already delivered the
    // waiting line.
    log.EchoTo(&second);
    EXPECT_EQ(second.str(), "info: unattached\n");
    // Echoing does not use lines up: all four are still in the history.
    EXPECT_EQ(log.lines().size(), 4u);
}

TEST(Log, LinesDroppedAtTheCapAreNotEchoedLateAndTheRestAre) {
    Log log;
    for (std::size_t i = 0; i < Log::kMaxKeptLines + 1; ++i) {
        log.Info(std::to_string(i));
    }
    std::ostringstream echo;
    log.EchoTo(&echo);
    const std::string text = echo.str();
    EXPECT_TRUE(text.ends_with("info: " + std::to_string(Log::kMaxKeptLines) + "\n"));
    // The first line echoed is compared with the oldest one kept, which leaves open how many lines
    // are dropped at a time.
    EXPECT_TRUE(text.starts_with("info: " + log.lines().front().text + "\n"));
    EXPECT_NE(log.lines().front().text, "0");
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')),
              log.lines().size());
}

TEST(Log, DebugLinesAreKeptButShownOnlyWhenAskedFor) {
    const struct {
        bool showDebug;
        std::string echoed;
        std::vector<std::string> taken;
    } cases[] = {
        {false, "info: before\nwarning: after\n", {"before", "after"}},
        {true, "info: before\ndebug: detail\nwarning: after\n", {"before", "detail", "after"}},
    };
    for (const auto& c : cases) {
        Log log;
        log.ShowDebug(c.showDebug);
        std::ostringstream echo;
        log.EchoTo(&echo);
        log.Info("before");
        log.Debug("detail");
        log.Warning("after");
        EXPECT_EQ(echo.str(), c.echoed) << c.showDebug;
        std::vector<std::string> taken;
        for (const LogLine& line : log.TakeNew()) {
            taken.push_back(line.text);
        }
        EXPECT_EQ(taken, c.taken) << c.showDebug;
        // The first TakeNew took everything, debug line included, yet the history below still
        // holds it.
        EXPECT_TRUE(log.TakeNew().empty()) << c.showDebug;
        EXPECT_TRUE(log.Contains("detail")) << c.showDebug;
    }
}

}  // namespace
}  // namespace longshot
