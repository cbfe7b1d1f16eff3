/*
 * Gathers the level's source boxes into one bake input when the surface wakes, and hands that to
 * the navigation world, which bakes or reuses a mesh. The work happens once, in Awake: settings
 * written or sources moved afterwards do not change the mesh. When no mesh results, the world is
 * left without one, not with the previous level's.
 */
#include "platform/navigation/NavMeshSurface.h"

#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/navigation/NavMeshBakeInput.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/reflect/FieldTable.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

namespace longshot {
namespace {

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// The partition is not set here, so surfaces bake with the input's default, Monotone.
void NavMeshSurface::Awake() {
    NavMeshBakeInput input;
    input.cellSize = cellSize;
    input.cellHeight = cellHeight;
    input.agentRadius = agentRadius;
    input.agentHeight = agentHeight;
    input.agentMaxClimb = agentMaxClimb;
    input.agentMaxSlope = agentMaxSlope;
    for (NavMeshSource* source : gameObject().GetComponentsInChildren<NavMeshSource>(true)) {
        // One bad box is skipped on its own, because the baker's check would otherwise refuse the
        // whole level for it.
        if (!Finite(source->size) || !Finite(source->center)) {
            log().Warning("NavMeshSource \"" + source->gameObject().name() +
                          "\" has a size or center that is not a number; it is left out");
            continue;
        }
        input.AddBox(source->transform().localToWorld(), source->center, source->size,
                     source->walkable);
    }
    NavigationWorld& world = engine().world<NavigationWorld>();
    if (!input.hasGround()) {
        log().Warning("NavMeshSurface \"" + gameObject().name() +
                      "\" has no walkable NavMeshSource below it: no navmesh");
        // Dropped explicitly, since returning early skips UseMesh, which would have replaced the
        // old mesh.
        world.DropMesh();
        built_ = false;
        return;
    }
    built_ = world.UseMesh(input, gameObject().name());
}

const FieldTable& NavMeshSurface::Fields() {
    static constexpr Field fields[] = {
        MakeField<&NavMeshSurface::cellSize>("cellSize"),
        MakeField<&NavMeshSurface::cellHeight>("cellHeight"),
        MakeField<&NavMeshSurface::agentRadius>("agentRadius"),
        MakeField<&NavMeshSurface::agentHeight>("agentHeight"),
        MakeField<&NavMeshSurface::agentMaxClimb>("agentMaxClimb"),
        MakeField<&NavMeshSurface::agentMaxSlope>("agentMaxSlope"),
        MakeReadOnly<&NavMeshSurface::built>("built"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
