#pragma once

#include <string_view>

#include "platform/scene/Component.h"

namespace longshot {

// Keeps the manager host alive across scene loads and asks for 60 frames a second.
class MainScriptsController : public Component {
  public:
    static constexpr std::string_view kTypeName = "MainScriptsController";
    static constexpr int kTargetFrameRate = 60;

    void Start() override;
};

}  // namespace longshot
