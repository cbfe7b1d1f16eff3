#pragma once

#include <string_view>

#include "platform/reflect/Operation.h"
#include "platform/scene/Component.h"

namespace longshot {

// Holds the splash screen for a moment of game time, then replaces it with the main menu.
class SplashController : public Component {
  public:
    static constexpr std::string_view kTypeName = "SplashController";
    static constexpr float kSeconds = 3;
    static constexpr std::string_view kNextScene = "MainMenu";

    // Before the first frame: asks for OpenMainMenu after kSeconds of game time.
    void Start() override;
    // Loads kNextScene at once (the end of this frame).
    void OpenMainMenu();

    static const OperationTable& Operations();
};

}  // namespace longshot
