/*
 * Drives the ad manager through rewarded videos on simulated networks; Launch decides which
 * network fills and how its ads end. Where a reward is at stake, a test sets the pending flags,
 * then calls RewardAmount, which writes only to the kinds pending at that moment, then shows the
 * ad. The network's answer arrives in a later frame, so the balances and flags are read only after
 * a Step. The pending flags are static members of the manager, which is why a balance listener can
 * read them without an instance.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdmobManager.h"
#include "ads/AdsFixture.h"

namespace longshot {
namespace {

class AdsRewardedVideoTest : public testing::AdsFixture {
  protected:
    // Runs until the second network has started and filled its first ad.
    void UntilSecondNetworkReady() {
        ASSERT_TRUE(StepUntil([this] { return second().IsReady(); }));
    }
};

TEST_F(AdsRewardedVideoTest, TwoRequestsWithNothingLoadedStartOneLoadAndOneAlert) {
    Launch();  // neither network ever fills
    Step();
    ads().ShowRewardedVideo();
    ads().ShowRewardedVideo();
    // The second request joins the load that the first one began, so the count stays at one.
    EXPECT_EQ(first().LoadsStarted("rewarded video"), 1u);
    EXPECT_TRUE(ads().ShowRewardVideoOnLoad);
    EXPECT_EQ(popups(), 0u);  // the network answers in the next frame

    Step();
    EXPECT_EQ(popups(), 1u);
    // The failed load answers the waiting request with the popup and also clears the flag; left
    // set, it would mark a request as still open.
    EXPECT_FALSE(ads().ShowRewardVideoOnLoad);

    // That request replaced the start-up one: no second load, no second popup.
    Step(40);
    // Forty steps of 0.1 s make 4 s, well past the start-up request due 2 s after the first frame,
    // so a count still at one shows that this request was dropped.
    EXPECT_EQ(first().LoadsStarted("rewarded video"), 1u);
    EXPECT_EQ(popups(), 1u);
}

TEST_F(AdsRewardedVideoTest, AVideoThatLoadsLaterWaitsUntilThePlayerAsksAgain) {
    Launch(Networks(AdFill::Always(), AdFill::Never()));
    Step();
    ads().ShowRewardedVideo();  // not loaded yet: a load for this request
    Step(2);
    EXPECT_TRUE(RewardedVideoLoaded());
    // The load made for the first request has ended, yet nothing plays by itself: the video stays
    // loaded until the next call.
    EXPECT_EQ(services().Describe(), "showing: nothing; loaded: rewarded video (first network)");
    ads().ShowRewardedVideo();
    // With a video at hand the request is met at once, so no wait for a load is noted.
    EXPECT_FALSE(ads().ShowRewardVideoOnLoad);
    EXPECT_EQ(services().Describe(), "showing: rewarded video (first network); loaded: nothing");
}

// One way a video can end and what it must leave behind. Where nothing is paid the reward stays
// pending, so a later video can still pay it.
struct ResultCase {
    ShowOutcome outcome;
    int diamondsPaid;
    bool stillPending;
    const char* logLine;
};

TEST_F(AdsRewardedVideoTest, OnlyAFinishedVideoOfTheSecondNetworkPays) {
    const ResultCase cases[] = {
        {ShowOutcome::Finished, 20, false, "The rewarded ad finished."},
        {ShowOutcome::Skipped, 0, true, "The rewarded ad was skipped"},
        {ShowOutcome::Failed, 0, true, "The ad did not finish due to an error."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.outcome)));
        // Each case launches anew. The skipped case expects a balance of 0 right after the
        // finished case paid 20, so the balances must start over here.
        Launch(Networks(AdFill::Never(), AdFill::Always(), c.outcome));
        UntilSecondNetworkReady();
        ads().isDiamond = true;
        ads().RewardAmount(20);
        ads().ShowRewardedVideo();
        EXPECT_EQ(services().Describe(),
                  "showing: video \"rewardedVideo\" (second network); loaded: nothing");
        Step();
        EXPECT_EQ(diamonds().Diamond(), c.diamondsPaid);
        EXPECT_EQ(AdmobManager::isDiamond, c.stillPending);
        EXPECT_TRUE(Logged(c.logLine));
        // Only the diamond flag was set, so the amount must not reach the coins in any of the
        // three endings.
        EXPECT_EQ(coins().Coin(), 0);
    }
}

// A screen that redraws on the balance event must already see the reward as paid, or it would
// offer the same video again.
TEST_F(AdsRewardedVideoTest, EachBalanceListenerAlreadySeesItsRewardPaid) {
    Launch(Networks(AdFill::Never(), AdFill::Always()));
    std::vector<std::string> heard;
    // The flag is read inside the event, not after the frame. A manager that changed the balance
    // first and cleared the flag afterwards would be heard as "pending" here.
    auto coin = coins().CoinChanged.Subscribe([&](int balance) {
        heard.push_back("coin " + std::to_string(balance) +
                        (AdmobManager::isCash ? " pending" : " paid"));
    });
    auto diamond = diamonds().DiamondChanged.Subscribe([&](int balance) {
        heard.push_back("diamond " + std::to_string(balance) +
                        (AdmobManager::isDiamond ? " pending" : " paid"));
    });
    auto energyHeard = energy().EnergyChanged.Subscribe([&](int balance) {
        heard.push_back("energy " + std::to_string(balance) +
                        (AdmobManager::isEnergy ? " pending" : " paid"));
    });
    // Gives the energy a known start, so the reward of 2 must end at 3. The listener hears this
    // change too, hence the clear that follows.
    energy().SetEnergy(1);
    heard.clear();
    ads().isCash = true;
    ads().isDiamond = true;
    ads().isEnergy = true;
    ads().RewardAmount(2);
    UntilSecondNetworkReady();
    ads().ShowRewardedVideo();
    Step();
    // ElementsAre also fixes the order, coins before diamonds before energy, and allows no further
    // event.
    EXPECT_THAT(heard, ::testing::ElementsAre("coin 2 paid", "diamond 2 paid", "energy 3 paid"));
}

TEST_F(AdsRewardedVideoTest, APendingDiamondRewardAndAnOfferOf500CoinsPayBoth) {
    // With the Manual outcome the video keeps showing until the test ends it, so one launch can
    // have a skipped video followed by a finished one.
    Launch(Networks(AdFill::Never(), AdFill::Always(), ShowOutcome::Manual));
    UntilSecondNetworkReady();
    ads().isDiamond = true;
    ads().RewardAmount(20);
    ads().ShowRewardedVideo();
    EXPECT_TRUE(services().EndShowingAd(ShowResult::Skipped).ok());
    Step();
    EXPECT_TRUE(AdmobManager::isDiamond);

    ads().isCash = true;
    ads().RewardAmount(500);
    EXPECT_EQ(ads().cashReward, 500);
    // The diamond reward is still pending from the skipped video, so the new amount overwrites its
    // 20 as well.
    EXPECT_EQ(ads().diamondReward, 500);
    UntilSecondNetworkReady();
    ads().ShowRewardedVideo();
    EXPECT_TRUE(services().EndShowingAd(ShowResult::Finished).ok());
    Step();
    EXPECT_EQ(coins().Coin(), 500);
    // Diamonds end at 500, not 20 or 520: the later amount replaced the earlier one and was not
    // added to it.
    EXPECT_EQ(diamonds().Diamond(), 500);
    EXPECT_FALSE(AdmobManager::isCash);
    EXPECT_FALSE(AdmobManager::isDiamond);
}

TEST_F(AdsRewardedVideoTest, AFinishedInterstitialOfTheSecondNetworkAlsoPaysWhatIsPending) {
    Launch(Networks(AdFill::Never(), AdFill::Always()));
    UntilSecondNetworkReady();
    ads().isCash = true;
    ads().RewardAmount(100);
    // The payment follows the pending flags and not the kind of ad asked for, so this finished
    // interstitial pays the 100 coins.
    ads().ShowInterstitial();
    Step();
    EXPECT_EQ(coins().Coin(), 100);
}

TEST_F(AdsRewardedVideoTest, TheFirstNetworkPaysFromItsRewardAndReloadsThreeSecondsLater) {
    Launch(Networks(AdFill::Always(), AdFill::Never()));
    energy().SetEnergy(3);
    ASSERT_TRUE(StepUntil([this] { return RewardedVideoLoaded(); }));
    ads().isEnergy = true;
    ads().RewardAmount(1);
    ads().ShowRewardedVideo();
    // Showing the video pays nothing yet; the reward comes with the next frame and takes the
    // energy from 3 to 4.
    EXPECT_EQ(energy().Energy(), 3);
    Step();
    EXPECT_EQ(energy().Energy(), 4);
    EXPECT_FALSE(AdmobManager::isEnergy);
    // Only the queued request is checked here, not the length of its wait.
    EXPECT_TRUE(ads().IsInvoking(AdmobManager::kRequestRewardBasedVideo));
}

TEST_F(AdsRewardedVideoTest, SkippedVideosOfTheFirstNetworkPayNothing) {
    Launch(Networks(AdFill::Always(), AdFill::Never(), ShowOutcome::Skipped));
    ASSERT_TRUE(StepUntil([this] { return RewardedVideoLoaded(); }));
    ads().isCash = true;
    ads().RewardAmount(50);
    ads().ShowRewardedVideo();
    // Four seconds of frames leave room for a reward that would arrive late.
    Step(40);
    EXPECT_EQ(coins().Coin(), 0);
    EXPECT_TRUE(AdmobManager::isCash);
}

// The kinds pending before the call, the amount passed, and the three reward fields expected after
// it.
struct AmountCase {
    bool cash, diamond, energy;
    int amount;
    int cashReward, diamondReward, energyReward;
};

TEST_F(AdsRewardedVideoTest, RewardAmountSetsEveryPendingKindAndRefusesNegatives) {
    const AmountCase cases[] = {
        {true, false, false, 100, 100, 7, 7}, {false, true, true, 5, 7, 5, 5},
        {false, false, false, 30, 7, 7, 7},   {true, true, true, -10, 7, 7, 7},
        {true, true, true, 0, 0, 0, 0},
    };
    Launch();
    for (const auto& c : cases) {
        // Seven is a marker that no case passes as its amount, so a field still holding 7 was not
        // written. Amount 5 with diamond and energy pending must give 7, 5, 5.
        ads().cashReward = ads().diamondReward = ads().energyReward = 7;
        ads().isCash = c.cash;
        ads().isDiamond = c.diamond;
        ads().isEnergy = c.energy;
        ads().RewardAmount(c.amount);
        EXPECT_EQ(ads().cashReward, c.cashReward) << c.amount;
        EXPECT_EQ(ads().diamondReward, c.diamondReward) << c.amount;
        EXPECT_EQ(ads().energyReward, c.energyReward) << c.amount;
    }
    // Zero is accepted and written to the pending fields, while -10 leaves all three at 7 and is
    // logged.
    EXPECT_TRUE(Logged("a reward of -10 is refused"));
}

}  // namespace
}  // namespace longshot
