/*
 * Switches the scope overlay on and off around an interruption of the view. Both calls decide by
 * the shared flag temp, which they read but never change, so a hide and the show after it match
 * only while the flag stays the same in between.
 */
#include "aiming/ScopeHandler.h"

#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Slider.h"

namespace longshot {

void ScopeHandler::Awake() {
    ins = this;
    toggleZoom = false;
    temp = false;
}

void ScopeHandler::OnDestroy() {
    // If a newer instance has already taken over, the destruction of the old one must not clear
    // its pointer.
    if (ins == this) {
        ins = nullptr;
    }
}

void ScopeHandler::HideScope() {
    if (temp && scopeImage) {
        scopeImage->SetActive(false);
    }
}

void ScopeHandler::ShowScope() {
    // The scoped case touches only the overlay, so the slider keeps the zoom it had before
    // HideScope.
    if (temp) {
        if (scopeImage) {
            scopeImage->SetActive(true);
        }
        return;
    }
    if (WeapCameraObj) {
        WeapCameraObj->SetEnabled(true);
    }
    if (scopeImage) {
        scopeImage->SetActive(false);
    }
    if (zoomSlider) {
        zoomSlider->SetValue(kUnscopedView);
    }
}

// Both flags are static and so have no member pointer; they go through member accessors instead.
const FieldTable& ScopeHandler::Fields() {
    static constexpr Field fields[] = {
        MakeProperty<&ScopeHandler::ToggleZoom, &ScopeHandler::SetToggleZoom>("toggleZoom"),
        MakeProperty<&ScopeHandler::Temp, &ScopeHandler::SetTemp>("temp"),
        MakeField<&ScopeHandler::showScope>("showScope"),
        MakeField<&ScopeHandler::scopeImage>("scopeImage"),
        MakeField<&ScopeHandler::zoomSlider>("zoomSlider"),
        MakeField<&ScopeHandler::WeapCameraObj>("WeapCameraObj"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& ScopeHandler::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&ScopeHandler::HideScope>("HideScope"),
        MakeOperation<&ScopeHandler::ShowScope>("ShowScope"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
