#pragma once

#include <memory>
#include <string_view>

#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"

namespace longshot {

// Triangles in the object's space, shared: the collider keeps the mesh alive. An empty or
// absent mesh takes part in nothing.
class MeshCollider : public Collider {
  public:
    static constexpr std::string_view kTypeName = "MeshCollider";

    const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh_; }
    // Null clears it; the next test sees the new triangles.
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);

    static const FieldTable& Fields();

  private:
    std::shared_ptr<const Mesh> mesh_;
};

}  // namespace longshot
