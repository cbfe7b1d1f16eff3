#pragma once

#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class Camera;
class FieldTable;
class OperationTable;

// The bullet camera's parts, referenced for the scene: the bullet model and its two cameras.
// No behaviour of its own.
class BulletScript : public Component {
  public:
    static constexpr std::string_view kTypeName = "BulletScript";

    Ref<GameObject> bulletModel;
    Ref<Camera> bulletFollowCam;
    Ref<Camera> bulletWeaponCam;

    static const FieldTable& Fields();
    static const OperationTable& Operations();
};

}  // namespace longshot
