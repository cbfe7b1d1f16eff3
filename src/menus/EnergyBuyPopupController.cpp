/*
 * Sells energy in the popup. A click on the buy button ends in one of four ways: a logged warning,
 * a move to the store popup, no change, or a full refill paid in diamonds. The video path hands
 * over to OfferRewardedVideo and changes no balance here. BuyEnergyClicked relies on the managers
 * that Awake looked up, and closing goes through DisposePopup.
 */
#include "menus/EnergyBuyPopupController.h"

#include "economy/DiamondManager.h"
#include "economy/EnergyManager.h"
#include "menus/MenuActions.h"
#include "mission/HostManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace longshot {

void EnergyBuyPopupController::Awake() {
    if (!EnergyMngr) {
        EnergyMngr = HostManager<EnergyManager>(engine());
    }
    if (!DiamondMngr) {
        DiamondMngr = HostManager<DiamondManager>(engine());
    }
}

void EnergyBuyPopupController::BuyEnergyClicked() {
    if (!EnergyMngr || !DiamondMngr) {
        log().Warning("EnergyBuyPopupController: no energy or diamond manager; nothing is bought");
        return;
    }
    // Exactly 15 diamonds are enough and leave 0; with 14 the store popup is spawned first and
    // then this one is destroyed.
    if (DiamondMngr->Diamond() < kRefillPrice) {
        SpawnPopup(*this, StorePopup);
        DisposePopup();
        return;
    }
    if (EnergyMngr->Energy() >= EnergyMngr->MaxEnergy) {
        return;
    }
    // Both checks have passed, so the balance cannot drop below 0: 40 diamonds become 25, and
    // energy goes straight to MaxEnergy however little was missing.
    DiamondMngr->SetDiamond(DiamondMngr->Diamond() - kRefillPrice);
    EnergyMngr->SetEnergy(EnergyMngr->MaxEnergy);
    DisposePopup();
}

void EnergyBuyPopupController::WatchVideoClicked() {
    OfferRewardedVideo(*this, VideoReward::Energy, kVideoEnergy);
}

void EnergyBuyPopupController::DisposePopup() {
    engine().Destroy(gameObject());
}

const FieldTable& EnergyBuyPopupController::Fields() {
    static constexpr Field fields[] = {
        MakeField<&EnergyBuyPopupController::EnergyMngr>("EnergyMngr"),
        MakeField<&EnergyBuyPopupController::DiamondMngr>("DiamondMngr"),
        MakeField<&EnergyBuyPopupController::StorePopup>("StorePopup"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& EnergyBuyPopupController::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&EnergyBuyPopupController::BuyEnergyClicked>("BuyEnergyClicked"),
        MakeOperation<&EnergyBuyPopupController::WatchVideoClicked>("WatchVideoClicked"),
        MakeOperation<&EnergyBuyPopupController::DisposePopup>("DisposePopup"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
