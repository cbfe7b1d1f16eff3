#pragma once

#include <string_view>

#include "core/Enums.h"
#include "platform/reflect/FieldTable.h"
#include "platform/scene/Component.h"

namespace longshot {

// Which screen of the shell is showing; the weapons screen writes and reads it.
class ScreenManager : public Component {
  public:
    static constexpr std::string_view kTypeName = "ScreenManager";

    Enums::Screen ActiveScreen = Enums::Screen::Splash;

    void Start() override;

    static const FieldTable& Fields();
};

}  // namespace longshot
