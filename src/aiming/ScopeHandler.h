#pragma once

#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class Camera;
class FieldTable;
class OperationTable;
class Slider;

// The level mode's scope: the reticle overlay, the zoom slider (its value is the scope's
// field of view; 100 is the unscoped view) and the weapon camera that draws the weapon model.
// The per-frame zoom check and the reload's forced unscoping need the level mode's weapon kit
// and come with it; for now the scope is reached only through HideScope and ShowScope.
class ScopeHandler : public Component {
  public:
    static constexpr std::string_view kTypeName = "ScopeHandler";
    static constexpr float kUnscopedView = 100;

    static inline ScopeHandler* ins = nullptr;
    static inline bool toggleZoom = false;  // the scope is toggled on
    // toggleZoom as it was at the last "Zoom" press; HideScope and ShowScope go by this one.
    static inline bool temp = false;

    bool showScope = true;  // this weapon has a scope
    Ref<GameObject> scopeImage;
    Ref<Slider> zoomSlider;
    Ref<Camera> WeapCameraObj;

    // When created: the shared instance, and both flags cleared, so a mission starts unscoped.
    void Awake() override;
    void OnDestroy() override;

    // Hides the overlay of a scoped weapon for a bullet flight; nothing when unscoped.
    void HideScope();
    // Shows the overlay of a scoped weapon again; otherwise forces the unscoped view: weapon
    // camera on, overlay hidden, zoom slider at 100.
    void ShowScope();

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    bool ToggleZoom() const { return toggleZoom; }
    void SetToggleZoom(bool on) { toggleZoom = on; }
    bool Temp() const { return temp; }
    void SetTemp(bool on) { temp = on; }
};

}  // namespace longshot
