#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class FieldTable;
class OperationTable;

// A camera that keeps a fixed pose in front of the object tagged "Target", looking back at it.
class TargetCamScript : public Component {
  public:
    static constexpr std::string_view kTypeName = "TargetCamScript";
    static constexpr std::string_view kTargetTag = "Target";
    static constexpr glm::vec3 kOffset{0, 1, 2.3f};  // in the target's space: ahead and up

    Ref<GameObject> Target;

    // Every frame: without a target it looks one up and waits a frame; with one it follows.
    void Update() override;

    static const FieldTable& Fields();
    static const OperationTable& Operations();
};

}  // namespace longshot
