/*
 * Keeps the coin balance in memory and passes loading, saving and announcing to SavedBalance under
 * this class's own key. Awake must run before Coin() gives the saved balance; until then it is 0.
 */
#include "economy/CoinManager.h"

#include "economy/SavedBalance.h"
#include "platform/scene/Engine.h"

namespace longshot {

void CoinManager::Awake() {
    // Assigns the field directly, because SetCoin would save and announce.
    _coin = SavedBalance::Read(engine().prefs(), kPrefsKey);
}

void CoinManager::SetCoin(int coin) {
    SavedBalance::Write(engine().prefs(), kPrefsKey, _coin, coin, CoinChanged);
}

// Announces the current balance again without writing it.
void CoinManager::OnCoinChanged() {
    SavedBalance::Announce(CoinChanged, _coin);
}

const FieldTable& CoinManager::Fields() {
    // Writing the reflected property goes through SetCoin, so it is saved and announced too.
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

const EventTable& CoinManager::Events() {
    static constexpr WatchableEvent events[] = {
        MakeWatchable<&CoinManager::CoinChanged>("CoinChanged"),
    };
    static const EventTable table{events};
    return table;
}

}  // namespace longshot
