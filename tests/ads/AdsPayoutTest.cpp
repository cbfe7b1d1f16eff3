/*
 * Checks how a finished rewarded video turns into coins, diamonds or energy. A test sets a kind's
 * pending flag and the amount, watches a video and reads the balance; a flag is cleared by its
 * payout and stays set when the payout cannot be made. The flags are static, so they outlive a
 * manager object, and a fresh run has to clear them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ads/AdsFixture.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"

namespace longshot {
namespace {

class AdsPayoutTest : public testing::AdsFixture {
  protected:
    // Shows a video of the second network that finishes, and lets its result arrive.
    void WatchAVideoToTheEnd() {
        // A failed assertion returns from this helper only; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(StepUntil([this] { return second().IsReady(); }));
        ads().ShowRewardedVideo();
        // The result is heard in the frame after the show, and the payout follows from it.
        Step();
    }
};

enum class Kind { Cash, Diamond, Energy };

struct SaturationCase {
    Kind kind;
    int balance;
    int reward;
    int expected;
};

TEST_F(AdsPayoutTest, PayoutsStopAtTheLimitsInsteadOfOverflowing) {
    // In the first row the sum would pass INT_MAX by 490, so the balance stops at INT_MAX. Energy
    // goes from 3 to its cap of 5, however large the reward.
    const SaturationCase cases[] = {
        {Kind::Cash, INT_MAX - 10, 500, INT_MAX},
        {Kind::Diamond, INT_MAX - 10, 500, INT_MAX},
        {Kind::Cash, 10, INT_MAX, INT_MAX},
        // Energy is capped by its manager; the sum must not overflow on the way there.
        {Kind::Energy, 3, INT_MAX, 5},
    };
    for (const auto& c : cases) {
        // Names the case by number: 0 is cash, 1 diamond and 2 energy.
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " " + std::to_string(c.balance));
        // The first network never has an ad, so the reward can come only from the second network's
        // video.
        Launch(Networks(AdFill::Never(), AdFill::Always()));
        switch (c.kind) {
            case Kind::Cash:
                coins().SetCoin(c.balance);
                ads().isCash = true;
                break;
            case Kind::Diamond:
                diamonds().SetDiamond(c.balance);
                ads().isDiamond = true;
                break;
            case Kind::Energy:
                energy().SetEnergy(c.balance);
                ads().isEnergy = true;
                break;
        }
        ads().RewardAmount(c.reward);
        WatchAVideoToTheEnd();
        const int paid = c.kind == Kind::Cash      ? coins().Coin()
                         : c.kind == Kind::Diamond ? diamonds().Diamond()
                                                   : energy().Energy();
        EXPECT_EQ(paid, c.expected);
    }
}

TEST_F(AdsPayoutTest, AKindWhoseManagerIsMissingStaysPending) {
    Launch(Networks(AdFill::Never(), AdFill::Always()));
    // With this component gone, the fixture's diamonds() has nothing to return, so the test reads
    // the flag and the log instead.
    engine().Destroy(*host().GetComponent<DiamondManager>());
    Step();
    ads().isCash = true;
    ads().isDiamond = true;
    ads().RewardAmount(40);
    WatchAVideoToTheEnd();
    EXPECT_EQ(coins().Coin(), 40);
    // The kinds are settled one by one: cash is paid and cleared although the diamonds cannot be.
    EXPECT_FALSE(AdmobManager::isCash);
    EXPECT_TRUE(AdmobManager::isDiamond);
    EXPECT_TRUE(Logged("no DiamondManager on \"MainParent\"; the diamond reward stays pending"));
}

TEST_F(AdsPayoutTest, AFreshRunStartsWithNothingPendingButASecondManagerKeepsIt) {
    Launch();
    ads().isCash = true;
    ads().isEnergy = true;
    GameObject& other = engine().CreateObject("Other");
    // A second manager in the same run must leave the pending flags alone.
    other.AddComponent<AdmobManager>();
    EXPECT_TRUE(AdmobManager::isCash);

    // Launch destroys the old engine with both managers, and the new run's manager becomes the
    // instance.
    Launch();
    EXPECT_FALSE(AdmobManager::isCash);
    EXPECT_FALSE(AdmobManager::isEnergy);
    EXPECT_EQ(AdmobManager::Instance(), &ads());
}

// Plays a whole reward through the reflected tables alone, from setting isCash by text to 250
// coins paid.
TEST_F(AdsPayoutTest, TheDriverReachesTheFlagsAndOperationsByName) {
    Launch(Networks(AdFill::Never(), AdFill::Always()));
    const FieldTable& fields = AdmobManager::Fields();
    const Field* isCash = fields.Find("isCash");
    ASSERT_NE(isCash, nullptr);
    EXPECT_TRUE(SetFieldFromText(*isCash, &ads(), "true").ok());
    EXPECT_TRUE(AdmobManager::isCash);
    EXPECT_EQ(FormatField(*isCash, &ads()), "true");

    const OperationTable& operations = AdmobManager::Operations();
    const Operation* amount = operations.Find("RewardAmount");
    ASSERT_NE(amount, nullptr);
    // The text is parsed by the operation's own argument type before the call.
    ASSERT_TRUE(amount->call(&ads(), *ParseArgument("250", amount->arg)));
    EXPECT_EQ(FormatField(*fields.Find("cashReward"), &ads()), "250");
    for (const char* name :
         {"ShowAdMobBannerTopRight", "ShowAdMobBannerBottomRight", "HideAdMobBanner",
          "DestroyAdMobBanner", "RequestInterstitial", "ShowInterstitial",
          "RequestRewardBasedVideo", "ShowRewardedVideo", "LogEvent"}) {
        EXPECT_NE(operations.Find(name), nullptr) << name;
    }
    ASSERT_TRUE(StepUntil([this] { return second().IsReady(); }));
    const Operation* show = operations.Find("ShowRewardedVideo");
    // ShowRewardedVideo takes no argument, so an empty value is passed.
    ASSERT_TRUE(show->call(&ads(), FieldValue{}));
    Step();
    EXPECT_EQ(coins().Coin(), 250);
}

}  // namespace
}  // namespace longshot
