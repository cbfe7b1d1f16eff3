#pragma once

#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class FieldTable;

// The sniper's shot. For now it only remembers what the latest shot examined last; the shot
// itself (ray tests, damage, ammunition) comes with the aiming work.
class PlayerShooting : public Component {
  public:
    static constexpr std::string_view kTypeName = "PlayerShooting";

    Ref<GameObject> obj;  // the object of the hit examined last by the latest shot

    static const FieldTable& Fields();
};

}  // namespace longshot
