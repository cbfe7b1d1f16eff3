#pragma once

#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class FieldTable;
class PlayScreenController;

// Brings the sniper mission's result panels on screen. A panel comes when the play screen has
// a result and its running state has ended: the success panel on the frame after the success
// is recorded, the failure panel when the failure's 3 s hold ends. The controls (fire, zoom,
// bullet icons) are withdrawn at that moment, or earlier when the bullet camera comes on: the
// flight is watched without them, and a final shot always ends in a result. The panels are
// authored hidden, so their components exist from the scene's start.
class MissionPanels : public Component {
  public:
    static constexpr std::string_view kTypeName = "MissionPanels";

    Ref<PlayScreenController> PlayScreenCtrl;
    Ref<GameObject> SuccessPanel;  // carries SuccessHud
    Ref<GameObject> FailPanel;     // carries FailHud
    std::vector<Ref<GameObject>> Controls;

    // Every frame until a panel is shown: looks for the bullet camera and a settled result.
    void Update() override;

    bool PanelShown() const { return shown_; }

    static const FieldTable& Fields();

  private:
    void ShowPanel(const Ref<GameObject>& panel);
    void WithdrawControls();

    bool shown_ = false;
    bool withdrawn_ = false;
};

}  // namespace longshot
