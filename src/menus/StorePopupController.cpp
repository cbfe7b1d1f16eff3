/*
 * Offers rewarded videos for coins or diamonds and leads on to the exchange popup. The buttons'
 * amounts pass straight through to the shared menu actions, and leaving for the exchange closes
 * this popup.
 */
#include "menus/StorePopupController.h"

#include "menus/MenuActions.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace longshot {

// Switched on here whatever state the popup's template left the panel in; without a panel nothing
// happens.
void StorePopupController::Start() {
    if (GameObject* offers = winFree.get()) {
        offers->SetActive(true);
    }
}

// The amount is passed on unchecked by this method; it differs from the diamond version only in
// the reward kind.
void StorePopupController::WatchAdForCash(int val) {
    OfferRewardedVideo(*this, VideoReward::Coins, val);
}

void StorePopupController::WatchAdForDiamond(int val) {
    OfferRewardedVideo(*this, VideoReward::Diamonds, val);
}

void StorePopupController::GoExchange() {
    // The new popup is made first, while this object and its Exchange path still exist.
    SpawnPopup(*this, Exchange);
    DisposePopup();
}

void StorePopupController::DisposePopup() {
    engine().Destroy(gameObject());
}

const FieldTable& StorePopupController::Fields() {
    static constexpr Field fields[] = {
        MakeField<&StorePopupController::winFree>("winFree"),
        MakeField<&StorePopupController::Exchange>("Exchange"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& StorePopupController::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&StorePopupController::WatchAdForCash>("WatchAdForCash"),
        MakeOperation<&StorePopupController::WatchAdForDiamond>("WatchAdForDiamond"),
        MakeOperation<&StorePopupController::GoExchange>("GoExchange"),
        MakeOperation<&StorePopupController::DisposePopup>("DisposePopup"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
