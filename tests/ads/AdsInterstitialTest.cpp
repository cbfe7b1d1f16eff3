/*
 * Drives the ad manager's interstitials and banners frame by frame on simulated networks. Results
 * are read from outside: the first network's load counter, the services' one-line description, the
 * pending delayed request and the log. Frames are 0.1 s, so the step counts stand for the delays
 * under test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "ads/AdsFixture.h"

namespace longshot {
namespace {

class AdsInterstitialTest : public testing::AdsFixture {
  protected:
    void UntilInterstitialLoaded() {
        ASSERT_TRUE(StepUntil([this] { return InterstitialLoaded(); }));
    }
};

// What the second of two calls leads to: extraLoads is 0 when the second network has a video to
// show instead, and 1 when a new load is all that is left to do.
struct SecondCallCase {
    AdFill secondNetwork;
    const char* showingAfterSecondCall;
    std::uint64_t extraLoads;
};

TEST_F(AdsInterstitialTest, TwoInARowShowTheLoadedOneOnceThenFallBack) {
    const SecondCallCase cases[] = {
        {AdFill::Always(),
         "showing: interstitial (first network), video \"video\" (second network);", 0},
        {AdFill::Never(), "showing: interstitial (first network);", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondNetwork.ToText());
        // Launch replaces the engine, so each case starts with fresh networks and counters.
        Launch(Networks(AdFill::Always(), c.secondNetwork, ShowOutcome::Manual));
        UntilInterstitialLoaded();
        Step(15);  // the second network has started by now
        // The rewarded video loaded at start-up too; it stays out of this.
        const auto loads = first().LoadsStarted("interstitial");

        ads().ShowInterstitial();
        // Showing the loaded ad has left a delayed request for the next one.
        EXPECT_TRUE(ads().IsInvoking(AdmobManager::kRequestInterstitial));
        // No frame runs between the two calls, so the description below still has the first show
        // in it.
        ads().ShowInterstitial();
        EXPECT_THAT(services().Describe(), ::testing::StartsWith(c.showingAfterSecondCall));
        EXPECT_EQ(first().LoadsStarted("interstitial"), loads + c.extraLoads);
    }
}

TEST_F(AdsInterstitialTest, WithNothingAnywhereARequestGoesOutAtOnceInsteadOfTheRetry) {
    Launch();
    Step();
    ads().ShowInterstitial();
    // The count starts at launch, so 1 is the load this call began; the delayed request it stands
    // in for is gone.
    EXPECT_EQ(first().LoadsStarted("interstitial"), 1u);
    EXPECT_FALSE(ads().IsInvoking(AdmobManager::kRequestInterstitial));
    EXPECT_EQ(services().Describe(), "showing: nothing; loaded: nothing");
}

TEST_F(AdsInterstitialTest, AFailedLoadIsRetriedEveryFiveSecondsUntilOneLoads) {
    Launch();
    Step();
    ads().RequestInterstitial();
    Step();  // the failure arrives and replaces the start-up request with the retry
    EXPECT_TRUE(ads().IsInvoking(AdmobManager::kRequestInterstitial));
    const auto loads = first().LoadsStarted("interstitial");
    // Each failure is heard a frame after its load, so the rounds are 5 s and a frame apart.
    for (std::uint64_t retry = 1; retry <= 3; ++retry) {
        // 51 frames are 5.1 s: the 5 s delay and the frame in which the failure is heard.
        Step(51);
        EXPECT_EQ(first().LoadsStarted("interstitial"), loads + retry);
    }
    EXPECT_TRUE(ads().IsInvoking(AdmobManager::kRequestInterstitial));
}

// A second network that throws from every call, as a broken one might.
class ThrowingSecondNetwork final : public SecondAdNetwork {
  public:
    void Initialize(std::string_view) override { throw std::runtime_error("network down"); }
    bool IsReady() const override { throw std::runtime_error("network down"); }
    void Show(std::string_view) override { throw std::runtime_error("network down"); }
    // These last three do not throw; the exceptions come from starting, asking for readiness and
    // showing.
    void Update(double) override {}
    AdNetworkStatus Status() const override { return {}; }
    bool EndShowing(ShowResult) override { return false; }
};

TEST_F(AdsInterstitialTest, AThrowingNetworkIsLoggedAndPlayGoesOn) {
    // Has to be set before Launch, which calls it. The fixture's second() has no simulated network
    // to return in this test.
    makeSecondNetwork = [] { return std::make_unique<ThrowingSecondNetwork>(); };
    Launch();
    Step(40);  // the second network's start at 3 s throws
    EXPECT_TRUE(Logged("Exception Generated: network down"));
    // Drops the start-up exception, so the two lines counted below come from the two show calls,
    // one each.
    engine().log().Clear();
    ads().ShowInterstitial();
    ads().ShowRewardedVideo();
    EXPECT_EQ(engine().log().lines().size(), 2u);
    EXPECT_TRUE(Logged("Exception Generated: network down"));
    // Passes if no exception escapes from these frames.
    Step(10);
}

TEST_F(AdsInterstitialTest, BannersStartHiddenAndScreensShowHideOrDestroyThem) {
    Launch(Networks(AdFill::Always(), AdFill::Never()));
    Step();
    // The banners exist but are hidden, and hidden banners count neither as showing nor as loaded.
    EXPECT_EQ(services().Describe(), "showing: nothing; loaded: nothing");
    ads().ShowAdMobBannerTopRight();
    ads().ShowAdMobBannerBottomRight();
    EXPECT_EQ(services().Describe(),
              "showing: banner top-right (first network), banner bottom-right (first network); "
              "loaded: nothing");
    ads().HideAdMobBanner();
    EXPECT_EQ(services().Describe(), "showing: nothing; loaded: nothing");
    ads().DestroyAdMobBanner();
    EXPECT_EQ(ads().bannerView1, nullptr);
    // bannerView1 is null by now; showing and hiding must still run through and leave nothing on
    // screen.
    ads().ShowAdMobBannerTopRight();
    ads().HideAdMobBanner();
    EXPECT_EQ(services().Describe(), "showing: nothing; loaded: nothing");
}

}  // namespace
}  // namespace longshot
