#pragma once

#include <memory>

class dtNavMesh;

namespace longshot {

// One baked navmesh, shared by the bake cache and the world that walks on it.
class NavMeshData {
  public:
    struct Free {
        void operator()(dtNavMesh* mesh) const;
    };
    using Handle = std::unique_ptr<dtNavMesh, Free>;

    explicit NavMeshData(Handle mesh) : mesh_(std::move(mesh)) {}

    dtNavMesh& mesh() const { return *mesh_; }

  private:
    Handle mesh_;
};

}  // namespace longshot
