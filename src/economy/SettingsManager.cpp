/*
 * Keeps one on/off choice in a field and in the saved preferences. The static calls reach it
 * through the instance that Awake registers, so before then a read gives the default and a write
 * reports failure. The reflected property and operation use the same setter as the static call, so
 * their changes are saved too.
 */
#include "economy/SettingsManager.h"

#include "platform/save/PrefsStore.h"
#include "platform/scene/Engine.h"

namespace longshot {

void SettingsManager::Awake() {
    instance_ = RefTo(*this);
    // The fallback of 1 makes an absent key count as on.
    bloodActive_ = engine().prefs().GetInt(kBloodKey, 1) == 1;
}

bool SettingsManager::IS_BLOOD_ACTIVE() {
    const SettingsManager* instance = Instance();
    return instance != nullptr ? instance->bloodActive_ : kBloodByDefault;
}

bool SettingsManager::SetBloodStatus(bool isActive) {
    SettingsManager* instance = Instance();
    if (instance == nullptr) {
        return false;
    }
    instance->SetBloodActive(isActive);
    return true;
}

void SettingsManager::SetBloodActive(bool isActive) {
    engine().prefs().SetInt(kBloodKey, isActive ? 1 : 0);
    bloodActive_ = isActive;
}

const FieldTable& SettingsManager::Fields() {
    static constexpr Field fields[] = {
        MakeProperty<&SettingsManager::BloodActive, &SettingsManager::SetBloodActive>(
            "IS_BLOOD_ACTIVE"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& SettingsManager::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&SettingsManager::SetBloodActive>("SetBloodStatus"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
