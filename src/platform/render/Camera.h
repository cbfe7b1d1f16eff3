#pragma once

#include <string_view>

#include "platform/scene/Component.h"

namespace longshot {

class FieldTable;

// A view into the scene from its object, looking along the object's forward axis. Turned on
// and off through the component's enabled flag; the window draws the enabled one with the
// highest depth.
class Camera : public Component {
  public:
    static constexpr std::string_view kTypeName = "Camera";

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 2000;
    int depth = 0;

    static const FieldTable& Fields();
};

}  // namespace longshot
