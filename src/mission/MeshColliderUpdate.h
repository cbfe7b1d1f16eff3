#pragma once

#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class FieldTable;
class MeshCollider;
class OperationTable;
class SkinnedMeshRenderer;

// Keeps a figure's precise collider in step with its drawn pose: the shot switches it on just
// before its second ray test and asks for a rebuild.
class MeshColliderUpdate : public Component {
  public:
    static constexpr std::string_view kTypeName = "MeshColliderUpdate";

    Ref<SkinnedMeshRenderer> meshRenderer;
    Ref<MeshCollider> collider;

    // Takes the renderer and the collider from this object; a missing one is logged.
    void Awake() override;
    // Bakes the current pose and gives it to the collider, so the next ray test sees it.
    // Does nothing (with a log line) while either part is missing.
    void UpdateCollider();

    static const FieldTable& Fields();
    static const OperationTable& Operations();
};

}  // namespace longshot
