#pragma once

#include <memory>
#include <string>

#include "platform/navigation/NavMeshBakeInput.h"

namespace longshot {

class NavMeshData;

// Bakes one single-tile navmesh from level triangles. Ground triangles flat enough to walk on
// become walkable; obstacle triangles carve solid, unwalkable volumes out of it.
class NavMeshBaker {
  public:
    struct Outcome {
        std::shared_ptr<NavMeshData> mesh;  // null when the bake failed
        std::string problem;                // why, when it failed
    };

    static Outcome Bake(const NavMeshBakeInput& input);
};

}  // namespace longshot
