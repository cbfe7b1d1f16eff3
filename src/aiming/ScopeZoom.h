#pragma once

#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class Camera;
class FieldTable;
class Slider;

// The sniper's zoom: the zoom slider runs from 1 to the selected weapon's MaxZoom, the scope
// camera's field of view is BaseFieldOfView divided by the slider's value, and the reticle
// overlay shows while the view is zoomed in (value above 1), with the weapon view put away,
// except while the bullet camera flies.
class ScopeZoom : public Component {
  public:
    static constexpr std::string_view kTypeName = "ScopeZoom";
    static constexpr std::string_view kZoomButton = "Zoom";

    Ref<Slider> ZoomSlider;
    Ref<Camera> ScopeCamera;
    float BaseFieldOfView = 60;  // degrees, at zoom 1
    Ref<GameObject> ScopeOverlay;
    Ref<GameObject> WeaponView;  // hidden while zoomed: the eye is at the scope
    Ref<Camera> BulletCam;       // while it flies, the view is the bullet's, without the scope

    // Once before the first frame: the slider's range 1..MaxZoom (at least 1) and value 1.
    void Start() override;
    // Every frame, frozen game or not: a "Zoom" press snaps the slider between 1 and its top;
    // field of view and overlay follow the slider.
    void Update() override;

    // The slider's value; 1 without a slider or for a value below 1.
    float ZoomValue() const;

    static const FieldTable& Fields();

  private:
    // The selected weapon's MaxZoom, or 1 (logged) when there is none or it is below 1.
    float MaxZoom() const;
};

}  // namespace longshot
