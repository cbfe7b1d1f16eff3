#pragma once

#include <string_view>

#include "platform/scene/Component.h"

namespace longshot {

class FieldTable;

// How far the sniper may turn from the player position, in degrees; data only, read by the
// look control.
class PlayerLookLimit : public Component {
  public:
    static constexpr std::string_view kTypeName = "PlayerLookLimit";

    int left = 0;
    int right = 0;
    int up = 0;
    int down = 0;

    static const FieldTable& Fields();
};

}  // namespace longshot
