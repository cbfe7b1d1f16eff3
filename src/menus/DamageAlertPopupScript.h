#pragma once

#include <string_view>

#include "platform/scene/Component.h"

namespace longshot {

class OperationTable;

// The weak-weapon popup of the mission screen: leads to the weapons screen or closes.
class DamageAlertPopupScript : public Component {
  public:
    static constexpr std::string_view kTypeName = "DamageAlertPopupScript";
    static constexpr std::string_view kWeaponScene = "WeaponScreen";

    void GoToArsenal();
    // Destroys the popup's object at the end of the frame.
    void DisposePopup();

    static const OperationTable& Operations();
};

}  // namespace longshot
