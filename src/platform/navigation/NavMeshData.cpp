/*
 * Releases a navmesh with Detour's own function, matching the baker's dtAllocNavMesh.
 */
#include "platform/navigation/NavMeshData.h"

#include <DetourNavMesh.h>

namespace longshot {

void NavMeshData::Free::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

}  // namespace longshot
