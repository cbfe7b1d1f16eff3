/*
 * Checks SimulatedFirstNetwork directly, without an engine, by passing it a hand-made time. A load
 * goes through two stages: the network decides it once its delay has passed, at once for a delay
 * of zero, and listeners hear the answer in the following frame. Shows work alike, with the
 * outcome setting ending the ad or leaving it for EndShowing. Every test calls Make first, then
 * loads, steps frames and compares the state with what was heard.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/services/simulated/AdFill.h"
#include "platform/services/simulated/SimulatedFirstNetwork.h"

namespace longshot {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A network stepped by hand: Frame() is the start of one frame of 0.1 s.
class FirstNetworkTest : public ::testing::Test {
  protected:
    // The network draws from the generator given here by reference, so a test can compare the
    // generator's state afterwards.
    void Make(AdNetworkSettings settings, std::uint64_t seed = 1) {
        random = std::make_unique<Random>(seed);
        network = std::make_unique<SimulatedFirstNetwork>(settings, *random, log);
    }
    void Frame() {
        now += 0.1;
        network->Update(now);
    }
    // Hears everything the shared rewarded video says, in order.
    void ListenToRewardedVideo() {
        RewardedVideoAd& video = network->RewardedVideo();
        subscriptions.push_back(video.Loaded.Subscribe([this] { heard.emplace_back("loaded"); }));
        subscriptions.push_back(video.LoadFailed.Subscribe(
            [this](std::string reason) { heard.push_back("failed: " + reason); }));
        subscriptions.push_back(
            video.Rewarded.Subscribe([this] { heard.emplace_back("rewarded"); }));
    }

    Log log;
    // Declared before network so that it is destroyed after it.
    std::unique_ptr<Random> random;
    std::unique_ptr<SimulatedFirstNetwork> network;
    // Make does not reset this, so a network made later in a test gets its first Update at a time
    // well above zero.
    double now = 0;
    std::vector<std::string> heard;
    // Declared last so that the handles are released before the network at the end of a test.
    std::vector<Subscription> subscriptions;
};

// With the defaults a load is decided inside LoadAd, and a shown ad ends by itself as watched to
// the end.
AdNetworkSettings Filling(AdFill fill, double delay = 0,
                          ShowOutcome outcome = ShowOutcome::Finished) {
    AdNetworkSettings settings;
    settings.fill = fill;
    settings.loadDelay = delay;
    settings.outcome = outcome;
    return settings;
}

TEST_F(FirstNetworkTest, AnAnswerArrivesInTheFrameAfterTheDecision) {
    Make(Filling(AdFill::Never()));
    ListenToRewardedVideo();
    network->RewardedVideo().LoadAd("unit");  // no delay: decided here, between frames
    EXPECT_THAT(heard, IsEmpty());
    Frame();
    EXPECT_THAT(heard, ElementsAre("failed: no fill"));
    // A second frame shows that the answer is delivered once and not repeated.
    Frame();
    EXPECT_THAT(heard, ElementsAre("failed: no fill"));
}

TEST_F(FirstNetworkTest, ALoadDecidesAfterItsDelayOfRealTimeAndIsHeardAFrameLater) {
    Make(Filling(AdFill::Always(), 1.0));
    ListenToRewardedVideo();
    RewardedVideoAd& video = network->RewardedVideo();
    video.LoadAd("unit");
    // Nine frames reach 0.9 s, just short of the 1.0 s delay.
    for (int frame = 1; frame <= 9; ++frame) {
        Frame();
        ASSERT_FALSE(video.IsLoaded()) << "frame " << frame;
    }
    // Ten additions of 0.1 in double arithmetic come to slightly under 1.0, and the load must
    // still count as due in this frame.
    Frame();  // 1.0 s: the network decides
    EXPECT_TRUE(video.IsLoaded());
    EXPECT_THAT(heard, IsEmpty());
    Frame();
    EXPECT_THAT(heard, ElementsAre("loaded"));
}

// Each run remakes the network and its generator, so a run depends on nothing but the fill and the
// seed. The result is a string with one digit for each of the 40 loads.
TEST_F(FirstNetworkTest, FillDecidesEveryLoadAndTheSameSeedGivesTheSameLoads) {
    const auto outcomes = [this](AdFill fill, std::uint64_t seed) {
        Make(Filling(fill), seed);
        auto interstitial = network->CreateInterstitial("unit");
        std::string loaded;
        for (int i = 0; i < 40; ++i) {
            interstitial->LoadAd();
            Frame();
            loaded += interstitial->IsLoaded() ? '1' : '0';
        }
        return loaded;
    };
    EXPECT_EQ(outcomes(AdFill::Always(), 1), std::string(40, '1'));
    EXPECT_EQ(outcomes(AdFill::Never(), 1), std::string(40, '0'));
    const std::string half = outcomes(AdFill::WithProbability(0.5), 7);
    EXPECT_EQ(outcomes(AdFill::WithProbability(0.5), 7), half);
    EXPECT_NE(outcomes(AdFill::WithProbability(0.5), 8), half);
    // Both digits must occur, which rules out a probability treated as always or never.
    EXPECT_NE(half.find('1'), std::string::npos);
    EXPECT_NE(half.find('0'), std::string::npos);
}

// A certain answer must not draw a number, since a draw would shift every later random value in
// the game. If one had been taken, the next value would be the second of seed 5 and would differ
// from the fresh generator's first.
TEST_F(FirstNetworkTest, AlwaysAndNeverLeaveTheGeneratorUntouched) {
    for (AdFill fill : {AdFill::Always(), AdFill::Never()}) {
        Make(Filling(fill), 5);
        network->CreateInterstitial("unit")->LoadAd();
        Frame();
        Random fresh(5);
        EXPECT_EQ(random->Value(), fresh.Value()) << fill.ToText();
    }
}

TEST_F(FirstNetworkTest, AnInterstitialReportsOnlyFailedLoadsAndIsUsedUpByAShow) {
    Make(Filling(AdFill::Always()));
    auto interstitial = network->CreateInterstitial("unit");
    std::vector<std::string> failures;
    auto heardFailure =
        interstitial->LoadFailed.Subscribe([&](std::string reason) { failures.push_back(reason); });
    interstitial->LoadAd();
    Frame();
    ASSERT_TRUE(interstitial->IsLoaded());
    interstitial->Show();
    // The stored ad is used up as soon as it is shown, not when the show ends.
    EXPECT_FALSE(interstitial->IsLoaded());
    EXPECT_THAT(network->Status().showing, ElementsAre("interstitial"));
    Frame();  // the outcome "finished" ends it
    EXPECT_THAT(network->Status().showing, IsEmpty());

    // The fill is still Always here, so the failure comes from the empty unit id alone.
    auto unnamed = network->CreateInterstitial("");
    auto heardUnnamed =
        unnamed->LoadFailed.Subscribe([&](std::string reason) { failures.push_back(reason); });
    unnamed->LoadAd();
    Frame();
    // Both interstitials write to this list, so a single entry also shows that the successful load
    // reported nothing.
    EXPECT_THAT(failures, ElementsAre("no ad unit id"));
}

// Pairs an outcome with everything a listener should hear, in order.
struct OutcomeCase {
    ShowOutcome outcome;
    std::vector<std::string> heard;
};

TEST_F(FirstNetworkTest, OnlyAVideoWatchedToItsEndRewards) {
    const OutcomeCase cases[] = {
        {ShowOutcome::Finished, {"loaded", "rewarded"}},
        {ShowOutcome::Skipped, {"loaded"}},
        {ShowOutcome::Failed, {"loaded"}},
        {ShowOutcome::Manual, {"loaded"}},
    };
    for (const auto& c : cases) {
        Make(Filling(AdFill::Always(), 0, c.outcome));
        heard.clear();
        // These handles come from the network that Make has just replaced, so releasing a
        // Subscription has to work after its source is gone.
        subscriptions.clear();
        ListenToRewardedVideo();
        network->RewardedVideo().LoadAd("unit");
        Frame();
        network->RewardedVideo().Show();
        // Two frames are needed: the first ends the show and the second delivers the reward.
        Frame();
        Frame();
        EXPECT_EQ(heard, c.heard) << ToString(c.outcome);
    }
}

// Fifty frames are 5 s of real time, and a manual show must not end by itself in that time. Only
// the first EndShowing takes effect; the second finds nothing waiting and returns false, so just
// one reward is heard.
TEST_F(FirstNetworkTest, AManualVideoStaysUpUntilEndedAndItsResultIsHeardOnceAFrameLater) {
    Make(Filling(AdFill::Always(), 0, ShowOutcome::Manual));
    ListenToRewardedVideo();
    network->RewardedVideo().LoadAd("unit");
    Frame();
    EXPECT_FALSE(network->EndShowing(ShowResult::Finished));  // nothing is up yet
    network->RewardedVideo().Show();
    for (int i = 0; i < 50; ++i) {
        Frame();
    }
    EXPECT_THAT(network->Status().showing, ElementsAre("rewarded video"));
    EXPECT_TRUE(network->EndShowing(ShowResult::Finished));
    EXPECT_FALSE(network->EndShowing(ShowResult::Finished));
    EXPECT_THAT(heard, ElementsAre("loaded"));
    Frame();
    EXPECT_THAT(heard, ElementsAre("loaded", "rewarded"));
    EXPECT_THAT(network->Status().showing, IsEmpty());
}

// Manual keeps the interstitial on the screen while the second Show is tried. A refused show must
// not use up the loaded video.
TEST_F(FirstNetworkTest, OneFullScreenAdAtATime) {
    Make(Filling(AdFill::Always(), 0, ShowOutcome::Manual));
    auto interstitial = network->CreateInterstitial("unit");
    interstitial->LoadAd();
    network->RewardedVideo().LoadAd("unit");
    Frame();
    interstitial->Show();
    network->RewardedVideo().Show();
    EXPECT_TRUE(network->RewardedVideo().IsLoaded());  // refused, so still in store
    EXPECT_TRUE(log.Contains("cannot show rewarded video while interstitial is on the screen"));
}

// A banner is listed from its creation and marked empty until a load fills it. Hiding keeps the
// filled ad, so bottom can return through Show without a new load, while Destroy is final and the
// later Show on top has no effect. Releasing the handle also removes a banner from the screen.
TEST_F(FirstNetworkTest, BannersShowWhereTheirCornerSaysOnceFilled) {
    Make(Filling(AdFill::Always()));
    auto top = network->CreateBanner("top", AdSize::Standard, AdCorner::TopRight);
    auto bottom = network->CreateBanner("bottom", AdSize::MediumRectangle, AdCorner::BottomRight);
    EXPECT_THAT(network->Status().showing,
                ElementsAre("banner top-right (empty)", "banner bottom-right (empty)"));
    top->LoadAd();
    bottom->LoadAd();
    bottom->Hide();
    EXPECT_THAT(network->Status().showing, ElementsAre("banner top-right"));
    top->Destroy();
    top->Show();
    bottom->Show();
    EXPECT_THAT(network->Status().showing, ElementsAre("banner bottom-right"));
    bottom.reset();
    EXPECT_THAT(network->Status().showing, IsEmpty());
}

// The load would fail at 0.5 s, around the fifth frame, and ten frames leave ample time for the
// answer to be delivered. The interstitial is gone by then, so the listener must hear nothing, yet
// the load still counts as started.
TEST_F(FirstNetworkTest, AnswersForReleasedAdsAreDropped) {
    Make(Filling(AdFill::Never(), 0.5));
    auto interstitial = network->CreateInterstitial("unit");
    int failures = 0;
    auto heardFailure = interstitial->LoadFailed.Subscribe([&](std::string) { ++failures; });
    interstitial->LoadAd();
    interstitial.reset();
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(network->LoadsStarted("interstitial"), 1u);
}

}  // namespace
}  // namespace longshot
