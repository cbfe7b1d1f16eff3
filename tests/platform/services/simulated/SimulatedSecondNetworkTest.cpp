/*
 * Drives a simulated ad network through initialising, loading and showing, and checks what it
 * reports at each point. Make builds the network and subscribes to its finished shows, which land
 * in heard as "placement result" strings. The clock is a plain number that moves only in Frames,
 * so a check right after a call sees what that call did by itself, and a check after Frames(1)
 * sees what the next update added.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/services/simulated/AdFill.h"
#include "platform/services/simulated/SimulatedSecondNetwork.h"

namespace longshot {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SecondNetworkTest : public ::testing::Test {
  protected:
    // Can be called again within a test: the network and subscription are replaced, but heard and
    // now carry over, so a loop over cases has to clear heard itself.
    void Make(AdFill fill, double delay = 0, ShowOutcome outcome = ShowOutcome::Finished) {
        AdNetworkSettings settings;
        settings.fill = fill;
        settings.loadDelay = delay;
        settings.outcome = outcome;
        network = std::make_unique<SimulatedSecondNetwork>(settings, random, log);
        results = network->ShowFinished.Subscribe([this](std::string placement, ShowResult r) {
            heard.push_back(placement + " " + std::string(ToString(r)));
        });
    }
    // Each frame is 0.1 s, so ten of them make the one second that the retry test counts on.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            now += 0.1;
            network->Update(now);
        }
    }

    Log log;
    Random random{3};
    std::unique_ptr<SimulatedSecondNetwork> network;
    Subscription results;
    std::vector<std::string> heard;
    double now = 0;
};

TEST_F(SecondNetworkTest, ReadyOnlyOnceInitialisedAndLoaded) {
    Make(AdFill::Always(), 0.5);
    // A second of frames before Initialize counts for nothing. The 0.5 s load starts with
    // Initialize, so four frames (0.4 s) are too few and the fifth completes it.
    Frames(10);
    EXPECT_FALSE(network->IsReady());
    network->Initialize("game");
    Frames(4);
    EXPECT_FALSE(network->IsReady());
    Frames(1);
    EXPECT_TRUE(network->IsReady());
    EXPECT_THAT(network->Status().loaded, ElementsAre("video"));
}

struct ResultCase {
    ShowOutcome outcome;
    const char* heard;
};

TEST_F(SecondNetworkTest, AShowEndsAsTheOutcomeSaysInTheNextFrameAndTheNextAdLoads) {
    const ResultCase cases[] = {
        {ShowOutcome::Finished, "rewardedVideo finished"},
        {ShowOutcome::Skipped, "rewardedVideo skipped"},
        {ShowOutcome::Failed, "rewardedVideo failed"},
    };
    for (const auto& c : cases) {
        heard.clear();
        Make(AdFill::Always(), 0, c.outcome);
        network->Initialize("game");
        // With no load delay the ad is ready inside Initialize, so it can be shown without a frame
        // in between.
        network->Show("rewardedVideo");
        EXPECT_FALSE(network->IsReady()) << ToString(c.outcome);
        EXPECT_THAT(network->Status().showing, ElementsAre("video \"rewardedVideo\""));
        EXPECT_THAT(heard, IsEmpty());
        Frames(1);
        EXPECT_THAT(heard, ElementsAre(c.heard));
        EXPECT_TRUE(network->IsReady()) << ToString(c.outcome);
        // One load for the ad just shown and one for its successor.
        EXPECT_EQ(network->LoadsStarted(), 2u);
    }
}

TEST_F(SecondNetworkTest, AManualShowWaitsForItsResult) {
    Make(AdFill::Always(), 0, ShowOutcome::Manual);
    network->Initialize("game");
    network->Show("video");
    Frames(30);
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_TRUE(network->EndShowing(ShowResult::Skipped));
    Frames(1);
    EXPECT_THAT(heard, ElementsAre("video skipped"));
}

TEST_F(SecondNetworkTest, ShowingWithNothingReadyFailsInTheNextFrame) {
    Make(AdFill::Never());
    // One request comes before initialisation and one after it with no ad to show. Both failures
    // are held back until the next update rather than raised inside Show.
    network->Show("video");
    network->Initialize("game");
    network->Show("video");
    EXPECT_THAT(heard, IsEmpty());
    Frames(1);
    EXPECT_THAT(heard, ElementsAre("video failed", "video failed"));
}

TEST_F(SecondNetworkTest, ALoadThatFindsNothingIsRetriedEverySecond) {
    Make(AdFill::Never());
    network->Initialize("game");
    // Counting from here keeps the check independent of how many loads Initialize itself starts.
    const auto asked = network->LoadsStarted();
    Frames(9);
    EXPECT_EQ(network->LoadsStarted(), asked);
    Frames(1);
    EXPECT_EQ(network->LoadsStarted(), asked + 1);
    Frames(10);
    EXPECT_EQ(network->LoadsStarted(), asked + 2);
    EXPECT_FALSE(network->IsReady());
}

TEST_F(SecondNetworkTest, InitialisationNeedsAGameIdAndHappensOnce) {
    Make(AdFill::Always());
    network->Initialize("");
    EXPECT_FALSE(network->initialized());
    EXPECT_TRUE(log.Contains("cannot start without a game id"));
    // The refused start left the network uninitialised, so this id is still accepted. The second
    // one changes neither the id nor the number of loads.
    network->Initialize("first");
    network->Initialize("second");
    EXPECT_EQ(network->gameId(), "first");
    EXPECT_EQ(network->LoadsStarted(), 1u);
    EXPECT_TRUE(log.Contains("already initialised"));
}

}  // namespace
}  // namespace longshot
