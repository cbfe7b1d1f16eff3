/*
 * Turns diamonds into coins. Each change of the input runs DiamondChanged, which lowers the offer
 * to the balance and writes the matching coins to CoinText; Exchange then reads both widgets back
 * and moves the amounts between the managers. The pending deal is thus held in the widgets and not
 * in a field. Start runs the same update once, so the label is right before anything is typed.
 */
#include "menus/ExchangePopup.h"

#include <algorithm>
#include <limits>
#include <string>

#include "economy/CoinManager.h"
#include "economy/DiamondManager.h"
#include "economy/SaturatingAdd.h"
#include "menus/MenuActions.h"
#include "mission/HostManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace longshot {

namespace {

// The product is capped instead of overflowing: kMost is 107374182, which gives 2147483640, and
// one diamond more gives the int maximum.
int CoinsFor(int diamonds) {
    constexpr int kMost = std::numeric_limits<int>::max() / ExchangePopup::kCoinsPerDiamond;
    return diamonds > kMost ? std::numeric_limits<int>::max()
                            : diamonds * ExchangePopup::kCoinsPerDiamond;
}

}  // namespace

void ExchangePopup::Awake() {
    if (!DiamondMngr) {
        DiamondMngr = HostManager<DiamondManager>(engine());
    }
    if (!CoinMngr) {
        CoinMngr = HostManager<CoinManager>(engine());
    }
    if (!DiamondIF) {
        log().Warning("ExchangePopup on \"" + gameObject().name() +
                      "\" has no DiamondIF; every offer reads as 0");
        return;
    }
    DiamondIF->SetDigitsOnly(true);
    // The handler ignores the text it is passed, because DiamondChanged reads the field again
    // through Offered.
    inputChanged_ =
        Listen(DiamondIF->onValueChanged, [this](const std::string&) { DiamondChanged(); });
}

void ExchangePopup::Start() {
    DiamondChanged();
}

int ExchangePopup::Offered() const {
    return DiamondIF ? WholeNumberOrZero(DiamondIF->text()) : 0;
}

void ExchangePopup::DiamondChanged() {
    // A negative balance offers nothing: the input cannot hold a sign.
    const int balance = DiamondMngr ? std::max(DiamondMngr->Diamond(), 0) : 0;
    // Equality also rewrites the text, which tidies input such as 007 to 7 when the balance is 7.
    if (DiamondIF && Offered() >= balance) {
        DiamondIF->SetText(std::to_string(balance));
    }
    // Offered is read again here, after the cap: with a balance of 50, typing 80 leaves 50 in the
    // field and shows 1000 coins.
    if (CoinText) {
        CoinText->SetText(std::to_string(CoinsFor(Offered())));
    }
}

void ExchangePopup::Exchange() {
    if (!DiamondMngr || !CoinMngr) {
        log().Warning("ExchangePopup: no coin or diamond manager; nothing is exchanged");
        DisposePopup();
        return;
    }
    const int coins = CoinText ? WholeNumberOrZero(CoinText->text()) : 0;
    // Offered is never negative, so its negation cannot overflow.
    DiamondMngr->SetDiamond(SaturatingAdd(DiamondMngr->Diamond(), -Offered()));
    CoinMngr->SetCoin(SaturatingAdd(CoinMngr->Coin(), coins));
    DisposePopup();
}

void ExchangePopup::DisposePopup() {
    engine().Destroy(gameObject());
}

const FieldTable& ExchangePopup::Fields() {
    static constexpr Field fields[] = {
        MakeField<&ExchangePopup::CoinText>("CoinText"),
        MakeField<&ExchangePopup::DiamondIF>("DiamondIF"),
        MakeField<&ExchangePopup::DiamondMngr>("DiamondMngr"),
        MakeField<&ExchangePopup::CoinMngr>("CoinMngr"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& ExchangePopup::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&ExchangePopup::DiamondChanged>("DiamondChanged"),
        MakeOperation<&ExchangePopup::Exchange>("Exchange"),
        MakeOperation<&ExchangePopup::DisposePopup>("DisposePopup"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
