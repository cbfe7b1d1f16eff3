/*
 * Turns the current pose of a skinned mesh into the shape of a mesh collider when asked. Awake
 * finds the two parts, and UpdateCollider bakes the one into the other. Nothing here runs per
 * frame, so the collider keeps the last baked pose until the next call.
 */
#include "mission/MeshColliderUpdate.h"

#include <memory>
#include <string>

#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/log/Log.h"
#include "platform/physics/MeshCollider.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"

namespace longshot {

// A field is overwritten when its component is found here; otherwise it keeps the reference it
// already had, and the warning depends on what the fields then hold.
void MeshColliderUpdate::Awake() {
    if (auto* renderer = GetComponent<SkinnedMeshRenderer>()) {
        meshRenderer = RefTo(*renderer);
    }
    if (auto* meshCollider = GetComponent<MeshCollider>()) {
        collider = RefTo(*meshCollider);
    }
    if (!meshRenderer || !collider) {
        log().Warning("MeshColliderUpdate on \"" + gameObject().name() +
                      "\": no SkinnedMeshRenderer or MeshCollider on its object");
    }
}

void MeshColliderUpdate::UpdateCollider() {
    if (!meshRenderer || !collider) {
        log().Warning("MeshColliderUpdate on \"" + gameObject().name() +
                      "\": nothing to rebuild without a renderer and a collider");
        return;
    }
    auto baked = std::make_shared<const Mesh>(meshRenderer->BakeMesh());
    // Cleared first, so the collider lets go of the old triangles before it takes the new.
    collider->SetSharedMesh(nullptr);
    // The move passes on this function's share of the mesh, so no extra owner remains here.
    collider->SetSharedMesh(std::move(baked));
}

const FieldTable& MeshColliderUpdate::Fields() {
    static constexpr Field fields[] = {
        MakeField<&MeshColliderUpdate::meshRenderer>("meshRenderer"),
        MakeField<&MeshColliderUpdate::collider>("collider"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& MeshColliderUpdate::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&MeshColliderUpdate::UpdateCollider>("UpdateCollider"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
