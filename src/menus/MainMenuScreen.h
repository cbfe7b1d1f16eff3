#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.h"

namespace longshot {

class FieldTable;
class OperationTable;

// What the main menu's buttons do. A stand-in until the real menu arrives: Play only goes
// back to the splash screen.
class MainMenuScreen : public Component {
  public:
    static constexpr std::string_view kTypeName = "MainMenuScreen";

    std::string playScene = "Splash";

    void Play();

    static const FieldTable& Fields();
    static const OperationTable& Operations();
};

}  // namespace longshot
