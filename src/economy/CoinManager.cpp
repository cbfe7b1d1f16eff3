#include "economy/CoinManager.h"

#include "platform/save/PrefsStore.h"
#include "platform/scene/Engine.h"

namespace longshot {

void CoinManager::Awake() {
    _coin = engine().prefs().GetInt(kPrefsKey, 0);
}

void CoinManager::SetCoin(int coin) {
    _coin = coin;
    engine().prefs().SetInt(kPrefsKey, _coin);
    OnCoinChanged();
}

void CoinManager::OnCoinChanged() {
    if (CoinChanged.HasListeners()) {
        CoinChanged.Raise(_coin);
    }
}

const FieldTable& CoinManager::Fields() {
    static constexpr Field fields[] = {
        MakeProperty<&CoinManager::Coin, &CoinManager::SetCoin>("Coin")};
    static const FieldTable table{fields};
    return table;
}

const OperationTable& CoinManager::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&CoinManager::OnCoinChanged>("OnCoinChanged")};
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
