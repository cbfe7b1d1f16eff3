/*
 * Plays the daily reward popup through claiming, doubling by video, waiting and restarting, and
 * then feeds it replacement schedules. MenusFixture supplies the engine, the balances and the
 * clocks: moving the wall clock changes what is due, and a following Step lets the window notice.
 * Claims pay the balances at once, while a doubled reward is first left as an offer with
 * AdmobManager and paid when a video finishes. The last test needs no engine and calls the
 * schedule reader directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdmobManager.h"
#include "economy/CoinManager.h"
#include "economy/DiamondManager.h"
#include "menus/DailyRewardController.h"
#include "menus/MenusFixture.h"
#include "menus/TimedRewardWindow.h"
#include "platform/json/JsonNode.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/save/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"

namespace longshot {
namespace {

using std::chrono::minutes;

// The packaged schedule opens with 50 coins, then 2 diamonds, a day apart.
class DailyRewardTest : public testing::MenusFixture {
  protected:
    GameObject& Open() {
        GameObject& popup = Spawn("Popups/DailyRewardPopup");
        Step();
        return popup;
    }
    static TimedRewardWindow& WindowOf(GameObject& popup) {
        return *popup.GetComponent<TimedRewardWindow>();
    }
    static std::string Message(GameObject& popup) { return WindowOf(popup).MessageText->text(); }
    static void Press(GameObject& popup, std::string_view name) {
        // A failed assertion here leaves only Press, so the calling test still runs its remaining
        // lines.
        ASSERT_TRUE(popup.FindChild("Panel/" + std::string(name))->GetComponent<Button>()->Click())
            << name;
    }
};

// The balance goes from 10 to 60 with the claim's 50, and to 160 when the video pays 100. The
// offer is twice the claimed amount and comes on top of it, so this one reward brings 150 in all.
TEST_F(DailyRewardTest, FiftyCoinsClaimedThenTheDoubleOffersAHundred) {
    coins().SetCoin(10);
    GameObject& popup = Open();
    Press(popup, "ClaimBtn");
    EXPECT_EQ(coins().Coin(), 60);
    EXPECT_EQ(Message(popup), "You got 50 Coins!");
    Press(popup, "DoubleRewardBtn");
    EXPECT_TRUE(AdmobManager::isCash);
    EXPECT_EQ(AdmobManager::Instance()->cashReward, 100);
    WatchVideo();
    EXPECT_EQ(coins().Coin(), 160);
    EXPECT_FALSE(DailyRewardController::coinsPaid);
}

TEST_F(DailyRewardTest, DiamondsClaimedThenTheDoubleOffersFiveDiamonds) {
    GameObject& first = Open();
    Press(first, "ClaimBtn");
    // Clears what the coin claim left in this static flag, so that the offer below rests on the
    // diamond claim alone.
    DailyRewardController::coinsPaid = false;
    // The first claim started a wait of 1440 minutes. Moving the clock by exactly that much is
    // enough to make the second reward due, but the window needs the next frame to see it.
    AdvanceWallClock(minutes(24 * 60));
    Step();
    diamonds().SetDiamond(1);
    Press(first, "ClaimBtn");
    EXPECT_EQ(diamonds().Diamond(), 3);
    EXPECT_EQ(Message(first), "You got 2 Diamonds!");
    Press(first, "DoubleRewardBtn");
    WatchVideo();
    // The balance was 1, became 3 with the claimed 2, and gets 5 from the video, which is more
    // than double the claim.
    EXPECT_EQ(diamonds().Diamond(), 8);
    EXPECT_FALSE(DailyRewardController::diamondsPaid);
}

TEST_F(DailyRewardTest, TheNextRewardWaitsItsTimeAcrossARestart) {
    GameObject& popup = Open();
    Press(popup, "ClaimBtn");
    Step();
    TimedRewardWindow& window = WindowOf(popup);
    EXPECT_FALSE(window.IsClaimable());
    EXPECT_FALSE(popup.FindChild("Panel/ClaimBtn")->GetComponent<Button>()->interactable());
    EXPECT_EQ(window.StatusText->text(), "24:00:00");
    // Calling Claim directly goes past the disabled button, so the window itself has to refuse.
    // The balance stays at the 50 of the first claim.
    window.Claim();  // too early
    EXPECT_EQ(coins().Coin(), 50);

    // The old engine goes here, and popup and window with it, so only reopened may be used below.
    // The due time has to come back from the saved profile, since Restart keeps the profile folder
    // and the wall clock's time.
    Restart();
    // 1439 of the 1440 minutes pass, which leaves the one minute shown as 0:01:00. The last minute
    // then makes the second entry of the schedule claimable.
    AdvanceWallClock(minutes(24 * 60 - 1));
    GameObject& reopened = Open();
    EXPECT_EQ(WindowOf(reopened).StatusText->text(), "0:01:00");
    AdvanceWallClock(minutes(1));
    Step();
    EXPECT_TRUE(WindowOf(reopened).IsClaimable());
    EXPECT_EQ(WindowOf(reopened).StatusText->text(), "2 Diamonds");
}

TEST_F(DailyRewardTest, TheDoubleButtonAsksForAVideoEvenWithNothingRemembered) {
    GameObject& popup = Open();
    // The video has to be ready before the press, because this test lets the button show it and
    // never calls WatchVideo.
    WaitForVideo();
    // Something else left pending: the video the button asks for pays it.
    AdmobManager::isCash = true;
    AdmobManager::Instance()->RewardAmount(30);
    Press(popup, "DoubleRewardBtn");
    Step();
    EXPECT_EQ(coins().Coin(), 30);
    EXPECT_FALSE(AdmobManager::isDiamond);
}

// A saved time that can't be parsed counts as already due, so a damaged profile doesn't lock the
// player out of the reward. The log names both the value and its key.
TEST_F(DailyRewardTest, AnUnreadableSavedTimeMakesTheRewardClaimable) {
    engine().prefs().SetString("DailyRewardNext", "next tuesday");
    GameObject& popup = Open();
    EXPECT_TRUE(WindowOf(popup).IsClaimable());
    EXPECT_TRUE(Logged("\"next tuesday\" under \"DailyRewardNext\" cannot be read"));
}

// The fixture's clock stands in March 2026, so the saved time lies years ahead. The wait is cut to
// the longest one in the schedule, 1440 minutes.
TEST_F(DailyRewardTest, AClockSetBackWaitsNoLongerThanTheLongestStep) {
    engine().prefs().SetString("DailyRewardNext", "2030-01-01 00:00:00");
    GameObject& popup = Open();
    EXPECT_EQ(WindowOf(popup).TimeLeft(), minutes(24 * 60));
}

class DailyRewardScheduleTest : public testing::MenusFixture {
  protected:
    // A copy of the packaged resources whose schedule is `schedule`.
    GameObject& OpenWith(const std::string& schedule) {
        // The whole resource folder is copied first and the schedule written over it afterwards;
        // in the other order the copy would put the packaged schedule back. The restart is needed
        // because the resource folder is handed to the engine only when a run starts.
        std::filesystem::copy(ResourceLoader::DefaultRoot(), copy.path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        copy.Write("daily_rewards.json", schedule);
        resources = copy.path();
        Restart();
        GameObject& popup = Spawn("Popups/DailyRewardPopup");
        Step();
        return popup;
    }
    testing::TempDir copy;
};

// The first three entries each break one field: a negative amount, a missing unit, a wait that
// isn't a number. The fourth shows that zero is a valid amount and a valid wait, and that a unit
// other than coins or diamonds is accepted.
TEST_F(DailyRewardScheduleTest, FaultyEntriesAreSkippedByName) {
    GameObject& popup = OpenWith(R"({"Rewards": [
        {"Amount": -4, "Unit": "Coins", "WaitMinutes": 1},
        {"Amount": 3, "WaitMinutes": 1},
        {"Amount": 3, "Unit": "Coins", "WaitMinutes": "soon"},
        {"Amount": 0, "Unit": "Luck", "WaitMinutes": 0}]})");
    const TimedRewardWindow& window = *popup.GetComponent<TimedRewardWindow>();
    EXPECT_TRUE(Logged("\"daily_rewards\": Rewards[0]: \"Amount\""));
    EXPECT_TRUE(Logged("\"daily_rewards\": Rewards[1]: \"Unit\""));
    EXPECT_TRUE(Logged("\"daily_rewards\": Rewards[2]: \"WaitMinutes\""));
    ASSERT_EQ(window.rewards().size(), 1u);
    EXPECT_EQ(window.rewards().front().Unit, "Luck");
}

TEST_F(DailyRewardScheduleTest, ARewardWithoutAmountSaysItsUnitAndPaysNothing) {
    GameObject& popup =
        OpenWith(R"({"Rewards": [{"Amount": 0, "Unit": "Luck", "WaitMinutes": 0}]})");
    coins().SetCoin(5);
    diamonds().SetDiamond(5);
    popup.GetComponent<TimedRewardWindow>()->Claim();
    // With an amount of 0 the message leaves the number out and names just the unit.
    EXPECT_EQ(popup.GetComponent<TimedRewardWindow>()->MessageText->text(), "You got Luck!");
    EXPECT_EQ(coins().Coin(), 5);
    EXPECT_EQ(diamonds().Diamond(), 5);
}

TEST_F(DailyRewardScheduleTest, AnEmptyScheduleLeavesTheWindowIdle) {
    GameObject& popup = OpenWith(R"({"Rewards": []})");
    TimedRewardWindow& window = *popup.GetComponent<TimedRewardWindow>();
    EXPECT_TRUE(Logged("no reward in \"daily_rewards\""));
    // With nothing to claim, Claim must return without paying or failing.
    window.Claim();
    EXPECT_EQ(coins().Coin(), 0);
    EXPECT_FALSE(window.IsClaimable());
}

TEST(TimedRewardSchedule, ADocumentWithoutRewardsIsOneProblem) {
    const std::pair<const char*, const char*> cases[] = {
        {"{}", "no \"Rewards\" array"},
        {R"({"Rewards": 3})", "no \"Rewards\" array"},
        {R"({"Rewards": [{"Amount": 1}]})", "no reward to claim"},
    };
    for (const auto& [text, problem] : cases) {
        SCOPED_TRACE(text);
        const auto document = JsonNode::Parse(text);
        ASSERT_TRUE(document.ok());
        std::vector<std::string> problems;
        EXPECT_TRUE(TimedRewardWindow::ReadSchedule(document.root(), problems).empty());
        ASSERT_FALSE(problems.empty());
        // Only the last problem is compared, because faults of single entries may come before it:
        // the third document has an entry without a unit, and the closing problem follows from
        // that entry being dropped.
        EXPECT_EQ(problems.back(), problem);
    }
}

}  // namespace
}  // namespace longshot
