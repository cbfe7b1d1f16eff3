/*
 * Binds three balances to the top bar's widgets and opens its popups. Start finds the managers,
 * shows each balance once and then subscribes, so later changes reach the same Show methods
 * through callbacks. OnDestroy ends those subscriptions. The open operations log the press first
 * and then spawn a popup.
 */
#include "menus/TopBarController.h"

#include "ads/AnalyticsEvents.h"
#include "economy/CoinManager.h"
#include "economy/DiamondManager.h"
#include "economy/EnergyManager.h"
#include "menus/DailyRewardController.h"
#include "menus/MenuActions.h"
#include "mission/HostManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace longshot {

// Each balance is shown by hand before listening, since a subscription only reports changes that
// come after it. The managers must be found first; one that is missing skips its whole block.
void TopBarController::Start() {
    FindManagers();
    if (CoinMngr) {
        ShowCoin(CoinMngr->Coin());
        coinChanged_ = Listen(CoinMngr->CoinChanged, [this](int coin) { ShowCoin(coin); });
    }
    if (DiamondMngr) {
        ShowDiamond(DiamondMngr->Diamond());
        diamondChanged_ =
            Listen(DiamondMngr->DiamondChanged, [this](int diamond) { ShowDiamond(diamond); });
    }
    if (EnergyMngr) {
        // The range is raised only when the maximum lies above the bar's minimum: with a minimum
        // of 0, a MaxEnergy of 10 is applied and one of 0 leaves the scene's range. It precedes
        // ShowEnergy so that the first value lands on the final scale.
        if (Energy && EnergyMngr->MaxEnergy > Energy->minValue()) {
            Energy->SetMaxValue(static_cast<float>(EnergyMngr->MaxEnergy));
        }
        ShowEnergy(EnergyMngr->Energy());
        energyChanged_ =
            Listen(EnergyMngr->EnergyChanged, [this](int energy) { ShowEnergy(energy); });
    }
}

// The callbacks capture this, so they must be dropped before the component is gone.
void TopBarController::OnDestroy() {
    coinChanged_.Reset();
    diamondChanged_.Reset();
    energyChanged_.Reset();
}

// Fills only the references still empty, so managers assigned in the scene take precedence over
// those on the tagged host.
void TopBarController::FindManagers() {
    if (!mainScripts) {
        if (GameObject* host = engine().FindWithTag("MainScripts")) {
            mainScripts = host->ref();
        }
    }
    GameObject* host = mainScripts.get();
    if (!CoinMngr) {
        CoinMngr = ManagerOn<CoinManager>(host);
    }
    if (!DiamondMngr) {
        DiamondMngr = ManagerOn<DiamondManager>(host);
    }
    if (!EnergyMngr) {
        EnergyMngr = ManagerOn<EnergyManager>(host);
    }
    // One line is logged however many managers are missing.
    if (!CoinMngr || !DiamondMngr || !EnergyMngr) {
        log().Warning("TopBarController on \"" + gameObject().name() +
                      "\": a balance manager is missing on \"MainScripts\"; its widget stays "
                      "as it is");
    }
}

void TopBarController::ShowCoin(int coin) {
    if (CoinText) {
        CoinText->SetText(std::to_string(coin));
    }
}

void TopBarController::ShowDiamond(int diamond) {
    if (DiamondText) {
        DiamondText->SetText(std::to_string(diamond));
    }
}

void TopBarController::ShowEnergy(int energy) {
    if (Energy) {
        Energy->SetValue(static_cast<float>(energy));
    }
}

// The press is logged even when energy is full and no popup follows.
void TopBarController::OpenEnergyBuyPopup() {
    LogMenuEvent(*this, AnalyticsEvents::kEnergyButtonTopMenuBar);
    if (EnergyMngr && EnergyMngr->Energy() < EnergyMngr->MaxEnergy) {
        SpawnPopup(*this, EnergyPopup);
    }
}

void TopBarController::OpenStorePopup() {
    LogMenuEvent(*this, AnalyticsEvents::kStoreButtonTopMenuBar);
    SpawnPopup(*this, StorePopup);
}

// The window is handed this bar only after SpawnPopup has returned, so its controller cannot count
// on topBar while it is being created. A popup without a DailyRewardController still opens, just
// unlinked.
void TopBarController::OpenDailyReward() {
    LogMenuEvent(*this, AnalyticsEvents::kTimeRewardButtonTopMenuBar);
    GameObject* window = SpawnPopup(*this, dailyRewardPopup);
    if (window == nullptr) {
        return;
    }
    if (auto* controller = window->GetComponent<DailyRewardController>()) {
        controller->topBar = RefTo(*this);
    }
}

// The table is a function-local static: built on the first call, with the returned reference valid
// from then on.
const FieldTable& TopBarController::Fields() {
    static constexpr Field fields[] = {
        MakeField<&TopBarController::DiamondText>("DiamondText"),
        MakeField<&TopBarController::CoinText>("CoinText"),
        MakeField<&TopBarController::Energy>("Energy"),
        MakeField<&TopBarController::EnergyPopup>("EnergyPopup"),
        MakeField<&TopBarController::StorePopup>("StorePopup"),
        MakeField<&TopBarController::dailyRewardPopup>("dailyRewardPopup"),
        MakeField<&TopBarController::CoinMngr>("CoinMngr"),
        MakeField<&TopBarController::EnergyMngr>("EnergyMngr"),
        MakeField<&TopBarController::DiamondMngr>("DiamondMngr"),
        MakeField<&TopBarController::mainScripts>("mainScripts"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& TopBarController::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&TopBarController::OpenEnergyBuyPopup>("OpenEnergyBuyPopup"),
        MakeOperation<&TopBarController::OpenStorePopup>("OpenStorePopup"),
        MakeOperation<&TopBarController::OpenDailyReward>("OpenDailyReward"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
