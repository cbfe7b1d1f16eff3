#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace longshot {

// The one mesh of each primitive shape, 1 unit across and centred on the origin, wound as `Mesh`
// asks; a MeshRenderer's size and centre place it. The plane is a flat square facing +y; the
// capsule's caps take a quarter of its height each, so the usual 1:2 capsule is exact.
class UnitShapes {
  public:
    static Mesh Make(PrimitiveShape shape);
};

}  // namespace longshot
