/*
 * Polls the play screen and replaces the controls with one result panel. It reads the
 * PlayScreenController's state without changing it, and the flags shown_ and withdrawn_ make each
 * step happen once.
 */
#include "mission/MissionPanels.h"

#include "mission/PlayScreenController.h"
#include "platform/reflect/FieldTable.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace longshot {

void MissionPanels::Update() {
    if (shown_ || !PlayScreenCtrl) {
        return;
    }
    const PlayScreenController& screen = *PlayScreenCtrl.get();
    if (screen.BulletCam && screen.BulletCam->enabled()) {
        WithdrawControls();
    }
    // A failure is recorded at once, but its hold may still be running. Testing IsGameStarted
    // alone would not do: PauseMenu clears it too, and a pause during the hold would bring the
    // panel early.
    if (screen.IsGameStarted || screen.IsFailurePending()) {
        return;
    }
    if (screen.IsMissionSucceeded()) {
        ShowPanel(SuccessPanel);
    } else if (screen.IsMissionFailed()) {
        ShowPanel(FailPanel);
    }
}

void MissionPanels::ShowPanel(const Ref<GameObject>& panel) {
    // Set even when the panel reference is empty, so Update stops looking either way.
    shown_ = true;
    if (panel) {
        panel->SetActive(true);
    }
    WithdrawControls();
}

void MissionPanels::WithdrawControls() {
    if (withdrawn_) {
        return;
    }
    withdrawn_ = true;
    for (const Ref<GameObject>& control : Controls) {
        if (control) {
            control->SetActive(false);
        }
    }
}

const FieldTable& MissionPanels::Fields() {
    static constexpr Field fields[] = {
        MakeField<&MissionPanels::PlayScreenCtrl>("PlayScreenCtrl"),
        MakeField<&MissionPanels::SuccessPanel>("SuccessPanel"),
        MakeField<&MissionPanels::FailPanel>("FailPanel"),
        MakeField<&MissionPanels::Controls>("Controls"),
        MakeReadOnly<&MissionPanels::PanelShown>("PanelShown"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
