/*
 * Checks the popups that trade between diamonds, energy, coins and videos, by pressing their
 * buttons and reading the balances afterwards. Each popup is spawned from its template and given a
 * frame before use, and most presses are followed by another frame, after which the popups still
 * open are counted. The tables run several cases in one engine, so balances are set anew for each
 * case and popups must not be left over. WholeNumberOrZero, the parser for typed amounts, is
 * tested without an engine.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ads/AdmobManager.h"
#include "economy/CoinManager.h"
#include "economy/DiamondManager.h"
#include "economy/EnergyManager.h"
#include "menus/EnergyBuyPopupController.h"
#include "menus/ExchangePopup.h"
#include "menus/MenuActions.h"
#include "menus/MenusFixture.h"
#include "menus/StorePopupController.h"
#include "platform/json/JsonNode.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectTemplates.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace longshot {
namespace {

class EconomyPopupsTest : public testing::MenusFixture {
  protected:
    void Click(GameObject& popup, std::string_view button) {
        GameObject* found = popup.FindChild("Panel/" + std::string(button));
        // Stops Click before a null pointer is used, but the calling test goes on after the
        // failure.
        ASSERT_NE(found, nullptr) << button;
        ASSERT_TRUE(found->GetComponent<Button>()->Click()) << button;
    }
};

struct RefillCase {
    const char* name;
    int diamonds;
    int energy;
    int diamondsAfter;
    int energyAfter;
    bool energyPopupStays;
    bool storeOpens;
};

TEST_F(EconomyPopupsTest, EnergyRefillPaysFifteenDiamondsOrLeadsToTheStore) {
    const RefillCase cases[] = {
        {"one diamond short", 14, 2, 14, 2, false, true},
        {"exactly the price", 15, 2, 0, 5, false, false},
        {"already full", 40, 5, 40, 5, true, false},
    };
    for (const RefillCase& c : cases) {
        SCOPED_TRACE(c.name);
        diamonds().SetDiamond(c.diamonds);
        energy().SetEnergy(c.energy);
        GameObject& popup = Spawn("Popups/EnergyBuyPopup");
        Step();
        Click(popup, "BuyEnergyBtn");
        Step();
        EXPECT_EQ(diamonds().Diamond(), c.diamondsAfter);
        EXPECT_EQ(energy().Energy(), c.energyAfter);
        EXPECT_EQ(Count("EnergyBuyPopup"), c.energyPopupStays ? 1u : 0u);
        EXPECT_EQ(Count("StorePopup"), c.storeOpens ? 1u : 0u);
        // The cases share one engine, so leftovers would spoil the next counts: the first case
        // leaves a StorePopup open, and the second expects none.
        for (const char* name : {"EnergyBuyPopup", "StorePopup"}) {
            for (GameObject* left : engine().FindAllNamed(name)) {
                engine().Destroy(*left);
            }
        }
        Step();
    }
}

TEST_F(EconomyPopupsTest, EnergyVideoPaysOnePointAndLeavesThePopupOpen) {
    energy().SetEnergy(1);
    GameObject& popup = Spawn("Popups/EnergyBuyPopup");
    Step();
    Click(popup, "WatchVideoBtn");
    WatchVideo();
    // Energy rises by a single point, from 1 to 2, unlike the paid refill, which goes straight to
    // 5.
    EXPECT_EQ(energy().Energy(), 2);
    EXPECT_EQ(Count("EnergyBuyPopup"), 1u);
}

struct ExchangeCase {
    const char* name;
    int diamonds;
    std::string typed;
    std::string shownInput;
    std::string shownCoins;
    int diamondsAfter;
    int coinsAfter;
};

TEST_F(EconomyPopupsTest, ExchangeCapsTheOfferAtTheBalanceAndPaysWhatItShows) {
    // One diamond buys 20 coins. Typing 10 with 7 owned is cut to 7, offers 140 and leaves no
    // diamonds; typing 3 offers 60 and leaves 4. Characters other than digits are dropped from the
    // field, so "-5." becomes 5 and "abc" becomes empty, which offers 0 and takes nothing.
    const ExchangeCase cases[] = {
        {"more than owned", 7, "10", "7", "140", 0, 140},
        {"part of the balance", 7, "3", "3", "60", 4, 60},
        {"empty input", 7, "", "", "0", 7, 0},
        {"no diamonds at all", 0, "5", "0", "0", 0, 0},
        {"letters only", 7, "abc", "", "0", 7, 0},
        {"a sign and a point are dropped", 9, "-5.", "5", "100", 4, 100},
    };
    for (const ExchangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        coins().SetCoin(0);
        diamonds().SetDiamond(c.diamonds);
        GameObject& popup = Spawn("Popups/ExchangePopup");
        Step();
        auto* input = popup.FindChild("Panel/DiamondIF")->GetComponent<InputField>();
        auto* shown = popup.FindChild("Panel/CoinText")->GetComponent<Text>();
        // Setting the text corrects the field and updates the coin text at once, as both are read
        // below without a frame in between.
        input->SetText(c.typed);
        EXPECT_EQ(input->text(), c.shownInput);
        EXPECT_EQ(shown->text(), c.shownCoins);
        Click(popup, "ExchangeBtn");
        Step();
        EXPECT_EQ(diamonds().Diamond(), c.diamondsAfter);
        EXPECT_EQ(coins().Coin(), c.coinsAfter);
        // The popup closes after the press even when nothing was exchanged.
        EXPECT_EQ(Count("ExchangePopup"), 0u);
    }
}

TEST_F(EconomyPopupsTest, ExchangeOpensShowingNothingOffered) {
    diamonds().SetDiamond(7);
    GameObject& popup = Spawn("Popups/ExchangePopup");
    // Put in before the popup's first frame, so the "0" below can only come from the popup writing
    // its own text.
    popup.FindChild("Panel/CoinText")->GetComponent<Text>()->SetText("stale");
    Step();
    EXPECT_EQ(popup.FindChild("Panel/CoinText")->GetComponent<Text>()->text(), "0");
}

TEST_F(EconomyPopupsTest, ExchangeWithoutItsInputReadsAsZeroAndSaysSo) {
    diamonds().SetDiamond(7);
    // A popup with no children at all. The missing input is logged while the object is being made,
    // before any frame, and Exchange then treats the amount as 0 instead of failing.
    const auto document = JsonNode::Parse(
        R"({"objects": [{"id": 1, "name": "Bare", "components": [{"type": "ExchangePopup"}]}]})");
    ASSERT_TRUE(document.ok());
    GameObject* popup = engine().templates().InstantiateJson(document.root(), "bare").first();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Logged("has no DiamondIF"));
    Step();
    popup->GetComponent<ExchangePopup>()->Exchange();
    EXPECT_EQ(diamonds().Diamond(), 7);
}

TEST(WholeNumberOrZero, OnlyDigitsCount) {
    // One character that isn't a digit makes the whole text 0, so "3.5" gives 0 and not 3, and a
    // leading space counts as such a character too. Leading zeros are fine. A number too large for
    // int stops at INT_MAX, while 2147483647 is INT_MAX itself and just fits.
    const std::pair<const char*, int> cases[] = {
        {"12", 12}, {"007", 7},
        {"", 0},    {"-5", 0},
        {"3.5", 0}, {"1e3", 0},
        {" 4", 0},  {"99999999999", INT_MAX},
        {"0", 0},   {"2147483647", INT_MAX},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(WholeNumberOrZero(text), expected);
    }
}

TEST_F(EconomyPopupsTest, StoreOpensOnItsFreeOffersAndPaysTheButtonsAmounts) {
    GameObject& store = Spawn("Popups/StorePopup");
    GameObject* offers = store.FindChild("Panel/winFree");
    ASSERT_NE(offers, nullptr);
    // The template keeps the offers hidden, and the popup's first frame shows them.
    EXPECT_FALSE(offers->activeSelf());
    Step();
    EXPECT_TRUE(offers->activeSelf());

    coins().SetCoin(10);
    ASSERT_TRUE(offers->FindChild("CoinVideoBtn")->GetComponent<Button>()->Click());
    WatchVideo();
    // The coin video pays 200 on top of the 10.
    EXPECT_EQ(coins().Coin(), 210);

    diamonds().SetDiamond(1);
    ASSERT_TRUE(offers->FindChild("DiamondVideoBtn")->GetComponent<Button>()->Click());
    WatchVideo();
    EXPECT_EQ(diamonds().Diamond(), 6);
    // The coin balance is read again to show that the second video paid only the diamond offer, 1
    // + 5, and didn't repeat the coin one.
    EXPECT_EQ(coins().Coin(), 210);
}

TEST_F(EconomyPopupsTest, StoreLeadsToTheExchangeInItsPlace) {
    GameObject& store = Spawn("Popups/StorePopup");
    Step();
    Click(store, "ExchangeBtn");
    Step();
    EXPECT_EQ(Count("StorePopup"), 0u);
    EXPECT_EQ(Count("ExchangePopup"), 1u);
}

TEST_F(EconomyPopupsTest, EveryPopupClosesWithItsCloseButton) {
    for (const char* name :
         {"SettingsPopup", "StorePopup", "ExchangePopup", "EnergyBuyPopup", "DailyRewardPopup"}) {
        SCOPED_TRACE(name);
        // The template path carries the "Popups/" prefix but the spawned object doesn't, so Count
        // below looks for the bare name.
        GameObject& popup = Spawn("Popups/" + std::string(name));
        Step();
        Click(popup, "CloseBtn");
        Step();
        EXPECT_EQ(Count(name), 0u);
    }
}

}  // namespace
}  // namespace longshot
