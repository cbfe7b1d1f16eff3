#include "platform/physics/MeshCollider.h"

#include <span>
#include <utility>

#include "platform/reflect/FieldTable.h"

namespace longshot {

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    // The world compares the mesh it holds with this one before every test.
    mesh_ = std::move(mesh);
}

const FieldTable& MeshCollider::Fields() {
    // The triangles come from code (a baked pose), not from content: only the shared fields.
    static const FieldTable table{std::span<const Field>{}, &Collider::Fields};
    return table;
}

}  // namespace longshot
