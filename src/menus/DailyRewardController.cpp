/*
 * Listens to the reward window and turns each claim into a message and a payment. Awake finds the
 * window and subscribes; OnClaimed then writes the text, adds a positive amount to the coin or
 * diamond balance and marks the currency in a static flag. DoubleReward later uses up that flag to
 * choose which video to offer.
 */
#include "menus/DailyRewardController.h"

#include "ads/AdmobManager.h"
#include "content/LanguageManager.h"
#include "economy/CoinManager.h"
#include "economy/DiamondManager.h"
#include "economy/SaturatingAdd.h"
#include "menus/MenuActions.h"
#include "menus/TimedRewardWindow.h"
#include "menus/TopBarController.h"
#include "mission/HostManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace longshot {

namespace {

// The word in the active language, or `fallback` without one.
std::string Word(std::string_view id, std::string_view fallback) {
    if (const LanguageManager* languages = LanguageManager::Instance()) {
        const auto& words = languages->ActiveLanguage().Words;
        if (auto found = words.find(id); found != words.end()) {
            return found->second;
        }
    }
    return std::string(fallback);
}

// Puts `value` in place of the first `slot` ("{0}", "{1}") of `format`.
std::string Fill(std::string format, std::string_view slot, const std::string& value) {
    // A format without the slot comes back unchanged, so a translation may leave a number or unit
    // out.
    if (auto at = format.find(slot); at != std::string::npos) {
        format.replace(at, slot.size(), value);
    }
    return format;
}

}  // namespace

void DailyRewardController::Awake() {
    if (!Window) {
        if (auto* own = GetComponent<TimedRewardWindow>()) {
            Window = RefTo(*own);
        }
    }
    if (!Window) {
        log().Warning("DailyRewardController on \"" + gameObject().name() +
                      "\" has no Window; no reward is paid");
        return;
    }
    claimed_ = Listen(Window->Claimed,
                      [this](int amount, const std::string& unit) { OnClaimed(amount, unit); });
}

CoinManager* DailyRewardController::Coins() {
    // Coins and Diamonds choose separately: a top bar that holds only one of the two managers
    // supplies that one, and the other comes from the host.
    if (topBar && topBar->CoinMngr) {
        return topBar->CoinMngr.get();
    }
    return HostManager<CoinManager>(engine()).get();
}

DiamondManager* DailyRewardController::Diamonds() {
    if (topBar && topBar->DiamondMngr) {
        return topBar->DiamondMngr.get();
    }
    return HostManager<DiamondManager>(engine()).get();
}

void DailyRewardController::OnClaimed(int amount, const std::string& unit) {
    // With an amount below 1 the unit text is the whole reward: 0 and "Helmet" give "You got
    // Helmet!" in the fallback wording. Nothing is paid and the flags keep their values.
    if (amount < 1) {
        Say(Fill(Word("you_got", "You got {0}!"), "{0}", unit));
        return;
    }
    // The inner call fills the number and the outer one the unit: 50 and "Coins" turn the fallback
    // into "You got 50 {1}!" and then "You got 50 Coins!".
    Say(Fill(Fill(Word("you_got_amount", "You got {0} {1}!"), "{0}", std::to_string(amount)), "{1}",
             unit));
    // The comparison is exact, including case; every other unit with a positive amount goes to
    // diamonds.
    if (unit == kCoinsUnit) {
        if (CoinManager* coins = Coins()) {
            // SetCoin takes the new total, not the gain, so the current balance is added first. A
            // balance of 2147483600 plus 100 stops at 2147483647 instead of wrapping to a negative
            // number.
            coins->SetCoin(SaturatingAdd(coins->Coin(), amount));
        } else {
            log().Warning("DailyRewardController: no CoinManager; " + std::to_string(amount) +
                          " coins are not paid");
        }
        coinsPaid = true;
    } else {
        if (DiamondManager* diamonds = Diamonds()) {
            diamonds->SetDiamond(SaturatingAdd(diamonds->Diamond(), amount));
        } else {
            log().Warning("DailyRewardController: no DiamondManager; " + std::to_string(amount) +
                          " diamonds are not paid");
        }
        diamondsPaid = true;
    }
}

void DailyRewardController::Say(const std::string& message) {
    // The message is optional: without a window or a text in it, the payout still goes ahead.
    if (Window && Window->MessageText) {
        Window->MessageText->SetText(message);
    }
}

void DailyRewardController::DoubleReward() {
    if (coinsPaid) {
        // The flag is cleared before the offer, so one claim backs one offer. Coins go first: with
        // both flags set, the first call offers 100 coins, the second 5 diamonds, and a third
        // reaches the plain video below.
        coinsPaid = false;
        OfferRewardedVideo(*this, VideoReward::Coins, kVideoCoins);
    } else if (diamondsPaid) {
        diamondsPaid = false;
        OfferRewardedVideo(*this, VideoReward::Diamonds, kVideoDiamonds);
    } else if (AdmobManager* ads = AdmobManager::Instance()) {
        ads->ShowRewardedVideo();
    }
}

void DailyRewardController::DisposePopup() {
    engine().Destroy(gameObject());
}

const FieldTable& DailyRewardController::Fields() {
    static constexpr Field fields[] = {
        MakeField<&DailyRewardController::Window>("Window"),
        MakeField<&DailyRewardController::topBar>("topBar"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& DailyRewardController::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&DailyRewardController::DoubleReward>("DoubleReward"),
        MakeOperation<&DailyRewardController::DisposePopup>("DisposePopup"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
