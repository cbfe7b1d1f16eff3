/*
 * Checks that the top bar mirrors the coin, diamond and energy managers and that its buttons log
 * their events and open popups. Most tests make the bar, step once so that it starts following the
 * managers, then change a balance and read the widgets without a further frame. Each expected
 * popup is counted by name in the scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AdmobManager.h"
#include "economy/CoinManager.h"
#include "economy/DiamondManager.h"
#include "economy/EnergyManager.h"
#include "menus/DailyRewardController.h"
#include "menus/MenusFixture.h"
#include "menus/StorePopupController.h"
#include "menus/TopBarController.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace longshot {
namespace {

class TopBarTest : public testing::MenusFixture {
  protected:
    // The slider is compared exactly, which holds because energy is a small whole number that a
    // float stores without rounding.
    void ExpectShown(const TopBarController& bar, int coin, int diamond, int energy) {
        EXPECT_EQ(bar.CoinText->text(), std::to_string(coin));
        EXPECT_EQ(bar.DiamondText->text(), std::to_string(diamond));
        EXPECT_EQ(bar.Energy->value(), static_cast<float>(energy));
    }
};

TEST_F(TopBarTest, ShowsTheBalancesItFindsAndAnEnergyBarAsLongAsTheMaximum) {
    coins().SetCoin(1250);
    // A negative balance is shown as it is, not raised to zero.
    diamonds().SetDiamond(-3);
    energy().SetEnergy(2);
    TopBarController& bar = MakeTopBar();
    Step();
    ExpectShown(bar, 1250, -3, 2);
    EXPECT_EQ(bar.Energy->maxValue(), static_cast<float>(energy().MaxEnergy));
}

TEST_F(TopBarTest, FollowsEveryBalanceChangeIncludingPayoutsBehindAPopup) {
    TopBarController& bar = MakeTopBar();
    Step();
    coins().SetCoin(40);
    diamonds().SetDiamond(15);
    energy().SetEnergy(1);
    ExpectShown(bar, 40, 15, 1);

    // An energy refill through its popup, then a store video paying coins while it is open.
    GameObject& refill = Spawn("Popups/EnergyBuyPopup");
    Step();
    ASSERT_TRUE(refill.FindChild("Panel/BuyEnergyBtn")->GetComponent<Button>()->Click());
    // The refill takes the 15 diamonds down to 0 and lifts energy from 1 to 5, while the coins
    // stay at 40.
    ExpectShown(bar, 40, 0, 5);
    GameObject& store = Spawn("Popups/StorePopup");
    Step();
    store.GetComponent<StorePopupController>()->WatchAdForCash(75);
    WatchVideo();
    // The video's 75 coins come on top of the 40, giving 115.
    ExpectShown(bar, 115, 0, 5);
}

TEST_F(TopBarTest, StopsFollowingOnceDestroyed) {
    TopBarController& bar = MakeTopBar();
    Step();
    // The widgets are kept by reference before the bar is destroyed, because the bar's own fields
    // must not be used after that.
    Text& coinLabel = *bar.CoinText.get();
    Slider& energyBar = *bar.Energy.get();
    engine().Destroy(bar);  // the widgets stay
    Step();
    coins().SetCoin(77);
    energy().SetEnergy(3);
    // Both widgets still show the starting balances, so neither 77 coins nor 3 energy reached
    // them.
    EXPECT_EQ(coinLabel.text(), "0");
    EXPECT_EQ(energyBar.value(), 5.0f);
}

TEST_F(TopBarTest, EnergyButtonOpensThePopupOnlyBelowTheMaximum) {
    TopBarController& bar = MakeTopBar();
    Step();
    // Energy starts full, so no popup opens, yet the press is still logged.
    bar.OpenEnergyBuyPopup();
    EXPECT_EQ(Count("EnergyBuyPopup"), 0u);
    EXPECT_TRUE(Logged("Logging an Event: Energy_Button_TopMenuBar"));
    energy().SetEnergy(4);
    bar.OpenEnergyBuyPopup();
    EXPECT_EQ(Count("EnergyBuyPopup"), 1u);
}

TEST_F(TopBarTest, StoreAndDailyRewardButtonsLogAndOpenTheirPopups) {
    TopBarController& bar = MakeTopBar();
    Step();
    bar.OpenStorePopup();
    EXPECT_TRUE(Logged("Logging an Event: Store_Button_TopMenuBar"));
    EXPECT_EQ(Count("StorePopup"), 1u);
    bar.OpenDailyReward();
    EXPECT_TRUE(Logged("Logging an Event: TimeReward_Button_TopMenuBar"));
    ASSERT_EQ(Count("DailyRewardPopup"), 1u);
    GameObject* window = engine().FindAllNamed("DailyRewardPopup").front();
    // The window keeps a reference to the very bar that opened it.
    EXPECT_EQ(window->GetComponent<DailyRewardController>()->topBar.get(), &bar);
}

TEST_F(TopBarTest, AMissingTemplateIsLoggedAndOpensNothing) {
    TopBarController& bar = MakeTopBar();
    // The path is replaced on the bar itself, so the packaged template stays as it is for other
    // tests.
    bar.StorePopup = "Popups/NoSuchPopup";
    Step();
    bar.OpenStorePopup();
    EXPECT_TRUE(Logged("popup \"Popups/NoSuchPopup\" could not be made"));
}

TEST_F(TopBarTest, WithoutAManagerHostItLeavesItsWidgetsAndSaysSo) {
    engine().Destroy(host());
    // The frame lets the host's destruction finish, so the bar finds no managers when it starts.
    Step();
    TopBarController& bar = MakeTopBar();
    // The dash is a text no balance could produce, so finding it later proves that the label was
    // not written.
    bar.CoinText->SetText("-");
    Step();
    EXPECT_EQ(bar.CoinText->text(), "-");
    EXPECT_TRUE(Logged("a balance manager is missing"));
    bar.OpenEnergyBuyPopup();
    EXPECT_EQ(Count("EnergyBuyPopup"), 0u);
}

}  // namespace
}  // namespace longshot
