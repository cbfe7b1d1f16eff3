#include "economy/DiamondManager.h"

#include "platform/save/PrefsStore.h"
#include "platform/scene/Engine.h"

namespace longshot {

void DiamondManager::Awake() {
    _diamond = engine().prefs().GetInt(kPrefsKey, 0);
}

void DiamondManager::SetDiamond(int diamond) {
    _diamond = diamond;
    engine().prefs().SetInt(kPrefsKey, _diamond);
    OnDiamondChanged();
}

void DiamondManager::OnDiamondChanged() {
    if (DiamondChanged.HasListeners()) {
        DiamondChanged.Raise(_diamond);
    }
}

const FieldTable& DiamondManager::Fields() {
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

}  // namespace longshot
