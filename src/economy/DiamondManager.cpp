/*
 * Keeps the diamond balance in memory, with SavedBalance doing the loading, saving and announcing
 * under a separate key from the coins. The static tables make the balance, its announcement and
 * its event reachable by name.
 */
#include "economy/DiamondManager.h"

#include "economy/SavedBalance.h"
#include "platform/scene/Engine.h"

namespace longshot {

void DiamondManager::Awake() {
    _diamond = SavedBalance::Read(engine().prefs(), kPrefsKey);
}

void DiamondManager::SetDiamond(int diamond) {
    // Hands over both the held balance and the new one, together with the event to raise.
    SavedBalance::Write(engine().prefs(), kPrefsKey, _diamond, diamond, DiamondChanged);
}

// Lets a caller have the held balance announced again when nothing was written.
void DiamondManager::OnDiamondChanged() {
    SavedBalance::Announce(DiamondChanged, _diamond);
}

const FieldTable& DiamondManager::Fields() {
    // The setter is part of the property, so a write by name cannot bypass saving.
    static constexpr Field fields[] = {
        MakeProperty<&DiamondManager::Diamond, &DiamondManager::SetDiamond>("Diamond")};
    static const FieldTable table{fields};
    return table;
}

const OperationTable& DiamondManager::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&DiamondManager::OnDiamondChanged>("OnDiamondChanged")};
    static const OperationTable table{operations};
    return table;
}

const EventTable& DiamondManager::Events() {
    static constexpr WatchableEvent events[] = {
        MakeWatchable<&DiamondManager::DiamondChanged>("DiamondChanged"),
    };
    static const EventTable table{events};
    return table;
}

}  // namespace longshot
