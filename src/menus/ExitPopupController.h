#pragma once

#include <string_view>

#include "platform/reflect/Operation.h"
#include "platform/scene/Component.h"

namespace longshot {

// Sits on the root of the exit confirmation popup.
class ExitPopupController : public Component {
  public:
    static constexpr std::string_view kTypeName = "ExitPopupController";

    // Asks the application to end; the front end then tears the engine down.
    void YesExit();
    // Destroys the popup at the end of the frame; the screen below stays as it was.
    void DisposePopup();

    static const OperationTable& Operations();
};

}  // namespace longshot
