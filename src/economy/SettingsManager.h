#pragma once

#include <string_view>

#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

// The blood setting. The shot resolution reads it through the static accessors; the state sits
// in the shared instance, which must live for the whole run (it sits on the manager host), so
// every run starts from what was saved and nothing leaks from an earlier engine.
class SettingsManager : public Component {
  public:
    static constexpr std::string_view kTypeName = "SettingsManager";
    static constexpr std::string_view kBloodKey = "bloodactive";
    // Blood is shown on a first run and while no settings manager exists.
    static constexpr bool kBloodByDefault = true;

    static SettingsManager* Instance() { return instance_.get(); }

    // Whether hits show blood.
    static bool IS_BLOOD_ACTIVE();
    // Saves the choice (1 or 0 under "bloodactive") and applies it at once. False, with nothing
    // saved or changed, when no settings manager exists to save it.
    static bool SetBloodStatus(bool isActive);

    bool BloodActive() const { return bloodActive_; }
    void SetBloodActive(bool isActive);

    // Becomes the instance and reads the saved choice: only a saved 1 shows blood.
    void Awake() override;

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    bool bloodActive_ = kBloodByDefault;

    static inline Ref<SettingsManager> instance_;
};

}  // namespace longshot
