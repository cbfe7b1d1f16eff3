#include "aiming/ScopeZoom.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/WeaponsManager.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldTable.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Slider.h"

namespace longshot {

void ScopeZoom::Start() {
    if (!ZoomSlider) {
        log().Warning("ScopeZoom on \"" + gameObject().name() + "\": no ZoomSlider; no zoom");
        return;
    }
    Slider& slider = *ZoomSlider.get();
    const float top = MaxZoom();
    // In this order every step keeps the minimum at or below the maximum, whatever the scene
    // authored, so none is refused.
    slider.SetMinValue(std::min(slider.minValue(), 1.0f));
    slider.SetMaxValue(top);
    slider.SetMinValue(1);
    slider.SetValue(1);
}

float ScopeZoom::MaxZoom() const {
    const WeaponsManager* weapons = WeaponsManager::Instance();
    const Weapon* weapon = weapons != nullptr ? weapons->SelectedWeapon() : nullptr;
    if (weapon == nullptr) {
        log().Warning("ScopeZoom on \"" + gameObject().name() +
                      "\": no selected weapon; the zoom stops at 1");
        return 1;
    }
    const int zoom = weapon->MaxZoom();
    if (zoom < 1) {
        log().Warning("ScopeZoom on \"" + gameObject().name() + "\": weapon \"" + weapon->Name +
                      "\" has MaxZoom " + std::to_string(zoom) + "; the zoom stops at 1");
        return 1;
    }
    return static_cast<float>(zoom);
}

float ScopeZoom::ZoomValue() const {
    const float value = ZoomSlider ? ZoomSlider->value() : 1.0f;
    // Never divide by 0, or zoom out past the plain view.
    return value >= 1 && std::isfinite(value) ? value : 1.0f;
}

void ScopeZoom::Update() {
    // The "Zoom" button (a right click, the wheel, Z) snaps between the plain view and the
    // weapon's strongest zoom, for players without a finger on the slider.
    if (ZoomSlider && engine().input().GetButtonDown(kZoomButton)) {
        Slider& slider = *ZoomSlider.get();
        slider.SetValue(ZoomValue() > 1 ? slider.minValue() : slider.maxValue());
    }
    const float zoom = ZoomValue();
    if (ScopeCamera) {
        ScopeCamera->fieldOfView = BaseFieldOfView / zoom;
    }
    const bool zoomed = zoom > 1;
    const bool scoped = zoomed && !(BulletCam && BulletCam->enabled());
    if (ScopeOverlay && ScopeOverlay->activeSelf() != scoped) {
        ScopeOverlay->SetActive(scoped);
    }
    if (WeaponView && WeaponView->activeSelf() == zoomed) {
        WeaponView->SetActive(!zoomed);
    }
}

const FieldTable& ScopeZoom::Fields() {
    static constexpr Field fields[] = {
        MakeField<&ScopeZoom::ZoomSlider>("ZoomSlider"),
        MakeField<&ScopeZoom::ScopeCamera>("ScopeCamera"),
        MakeField<&ScopeZoom::BaseFieldOfView>("BaseFieldOfView"),
        MakeField<&ScopeZoom::ScopeOverlay>("ScopeOverlay"),
        MakeField<&ScopeZoom::WeaponView>("WeaponView"),
        MakeField<&ScopeZoom::BulletCam>("BulletCam"),
        MakeReadOnly<&ScopeZoom::ZoomValue>("ZoomValue"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
