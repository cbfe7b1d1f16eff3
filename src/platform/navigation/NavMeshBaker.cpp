/*
 * Turns a bake input into a Detour navmesh by way of Recast's stages: triangles to voxels, voxels
 * to regions, regions to contours, contours to polygons with height detail. Bake drives the stages
 * in that order, each reading the result of the one before, and stops at the first failure with a
 * text saying why. The input is checked before the grid is sized, and the grid's size before
 * voxels are allocated. Intermediate results are released when Bake returns; the finished mesh is
 * handed out shared.
 */
#include "platform/navigation/NavMeshBaker.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavigationFlags.h"

namespace longshot {
namespace {

// Recast's own allocations, freed on every way out of a bake.
template <typename T, void (*Release)(T*)>
struct Releaser {
    // The release function is part of the type, so an Owned pointer carries no deleter state and
    // cannot be paired with the wrong one.
    void operator()(T* value) const { Release(value); }
};
template <typename T, void (*Release)(T*)>
using Owned = std::unique_ptr<T, Releaser<T, Release>>;

using Heightfield = Owned<rcHeightfield, rcFreeHeightField>;
using CompactHeightfield = Owned<rcCompactHeightfield, rcFreeCompactHeightfield>;
using ContourSet = Owned<rcContourSet, rcFreeContourSet>;
using PolyMesh = Owned<rcPolyMesh, rcFreePolyMesh>;
using PolyMeshDetail = Owned<rcPolyMeshDetail, rcFreePolyMeshDetail>;

// A single tile keeps grids small enough for the level sizes we ship; beyond this the
// settings are wrong, not the level.
constexpr long kMaxCells = 4096L * 4096L;
constexpr int kVertsPerPoly = 6;

// The finite test is there for infinity, which passes the comparison; NaN already fails it.
bool Positive(float value) {
    return std::isfinite(value) && value > 0;
}

// Returns an empty string when the input can be baked. It has to pass before MakeConfig, which
// divides by both cell sizes and converts the results to int. Radius and climb may be zero, height
// may not.
std::string CheckSettings(const NavMeshBakeInput& in) {
    if (!Positive(in.cellSize) || !Positive(in.cellHeight)) {
        return "cellSize and cellHeight must be positive";
    }
    if (!Positive(in.agentHeight) || !std::isfinite(in.agentRadius) || in.agentRadius < 0 ||
        !std::isfinite(in.agentMaxClimb) || in.agentMaxClimb < 0 ||
        !std::isfinite(in.agentMaxSlope)) {
        return "agent settings must be finite and not negative";
    }
    // Vertices are tested after their transform, so this also catches a broken object transform
    // behind a sound size and center.
    for (const glm::vec3& v : in.vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            return "a source has a position or size that is not a number";
        }
    }
    return {};
}

// Converts world lengths to whole cells. Height and radius round up and climb rounds down, so the
// grid never grants an agent more room or step than it has. With the default settings height is
// 1.8 / 0.2 = 9 cells, climb 0.4 / 0.2 = 2, and radius 0.4 / 0.3 = 1.33, which becomes 2 cells or
// 0.6.
rcConfig MakeConfig(const NavMeshBakeInput& in) {
    rcConfig config{};
    config.cs = in.cellSize;
    config.ch = in.cellHeight;
    config.walkableSlopeAngle = in.agentMaxSlope;
    config.walkableHeight = static_cast<int>(std::ceil(in.agentHeight / in.cellHeight));
    config.walkableClimb = static_cast<int>(std::floor(in.agentMaxClimb / in.cellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(in.agentRadius / in.cellSize));
    config.maxEdgeLen = static_cast<int>(12 / in.cellSize);
    config.maxSimplificationError = 1.3f;
    // Region areas count cells: a separate patch under 64 cells, 5.76 square units at cellSize
    // 0.3, is dropped, and regions under 400 cells are merged into neighbours where possible.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = kVertsPerPoly;
    config.detailSampleDist = in.cellSize * 6;
    config.detailSampleMaxError = in.cellHeight;
    // Recast wants a flat float array, and the vertices are three packed floats each. There must
    // be at least one vertex, which the ground check in Bake ensures for input made by AddBox.
    const auto* flat = &in.vertices.front().x;
    rcCalcBounds(flat, static_cast<int>(in.vertices.size()), config.bmin, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

// Flat ground faces walk; everything else, and every obstacle face, is solid and unwalkable.
std::vector<unsigned char> TriangleAreas(const NavMeshBakeInput& in, const rcConfig& config,
                                         rcContext& context) {
    const auto triangleCount = static_cast<int>(in.walkable.size());
    std::vector<unsigned char> areas(in.walkable.size(), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, &in.vertices.front().x,
                            static_cast<int>(in.vertices.size()), in.triangles.data(),
                            triangleCount, areas.data());
    // The slope test also marks the flat tops of obstacles, so their mark is taken away again
    // here. They keep their triangles and still fill the grid as solid.
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (!in.walkable[i]) {
            areas[i] = RC_NULL_AREA;
        }
    }
    return areas;
}

// Builds the solid spans, filters out those nobody can stand on, and returns the open space above
// them, shrunk by the agent's radius. Null means that a Recast step failed or ran out of memory.
CompactHeightfield Voxelise(const NavMeshBakeInput& in, const rcConfig& config,
                            rcContext& context) {
    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                                       config.bmax, config.cs, config.ch)) {
        return nullptr;
    }
    const std::vector<unsigned char> areas = TriangleAreas(in, config, context);
    if (!rcRasterizeTriangles(&context, &in.vertices.front().x,
                              static_cast<int>(in.vertices.size()), in.triangles.data(),
                              areas.data(), static_cast<int>(areas.size()), *solid,
                              config.walkableClimb)) {
        return nullptr;
    }
    // The order matters. The first filter makes low obstacles within climb of walkable ground
    // walkable, which could undo the ledge filter's work if it ran later. The last one removes
    // spans with too little headroom, such as under a low ceiling.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);
    CompactHeightfield compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, config.walkableHeight,
                                               config.walkableClimb, *solid, *compact)) {
        return nullptr;
    }
    // Pulls the walkable area back from walls and edges, so a path can treat the agent as a point.
    // A radius of zero has nothing to pull back.
    if (config.walkableRadius > 0 &&
        !rcErodeWalkableArea(&context, config.walkableRadius, *compact)) {
        return nullptr;
    }
    return compact;
}

bool Partition(NavMeshPartition partition, const rcConfig& config, rcContext& context,
               rcCompactHeightfield& compact) {
    if (partition == NavMeshPartition::Monotone) {
        return rcBuildRegionsMonotone(&context, compact, 0, config.minRegionArea,
                                      config.mergeRegionArea);
    }
    // Watershed regions grow along the distance field, so that has to be built first; the monotone
    // sweep above does without it. The zero is the border size, as a single tile has no neighbours
    // to overlap.
    return rcBuildDistanceField(&context, compact) &&
           rcBuildRegions(&context, compact, 0, config.minRegionArea, config.mergeRegionArea);
}

std::shared_ptr<NavMeshData> MakeDetourMesh(const rcConfig& config, const NavMeshBakeInput& in,
                                            rcPolyMesh& polys, const rcPolyMeshDetail& detail) {
    // Detour's default filter refuses polygons without flags, and Recast sets none.
    for (int i = 0; i < polys.npolys; ++i) {
        polys.flags[i] = polys.areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    }
    // The parameters only borrow the Recast arrays, so both meshes must outlive the create call
    // below. Agent sizes go in as world lengths here, not as the cell counts held in config.
    dtNavMeshCreateParams params{};
    params.verts = polys.verts;
    params.vertCount = polys.nverts;
    params.polys = polys.polys;
    params.polyAreas = polys.areas;
    params.polyFlags = polys.flags;
    params.polyCount = polys.npolys;
    params.nvp = polys.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    params.walkableHeight = in.agentHeight;
    params.walkableRadius = in.agentRadius;
    params.walkableClimb = in.agentMaxClimb;
    rcVcopy(params.bmin, polys.bmin);
    rcVcopy(params.bmax, polys.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        return nullptr;
    }
    NavMeshData::Handle mesh(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA a successful init hands the buffer to the mesh, which then frees it
    // along with itself.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);  // the mesh owns the data only once init succeeded
        return nullptr;
    }
    return std::make_shared<NavMeshData>(std::move(mesh));
}

}  // namespace

NavMeshBaker::Outcome NavMeshBaker::Bake(const NavMeshBakeInput& in) {
    // Comes first because the later steps take the address of the first vertex, which an empty
    // input does not have.
    if (!in.hasGround()) {
        return {nullptr, "no walkable source"};
    }
    if (std::string problem = CheckSettings(in); !problem.empty()) {
        return {nullptr, problem};
    }
    rcContext context(false);
    const rcConfig config = MakeConfig(in);
    // The limit is 16,777,216 cells. At cellSize 0.3 a level 1200 across each way needs 4000 x
    // 4000 and passes; 1500 each way needs 5000 x 5000 and is refused.
    if (static_cast<long>(config.width) * config.height > kMaxCells) {
        return {nullptr, "the level is too large for cellSize " + std::to_string(in.cellSize)};
    }
    CompactHeightfield compact = Voxelise(in, config, context);
    if (!compact || !Partition(in.partition, config, context, *compact)) {
        return {nullptr, "the walkable area could not be built"};
    }
    ContourSet contours(rcAllocContourSet());
    PolyMesh polys(rcAllocPolyMesh());
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!contours || !polys || !detail ||
        !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen,
                         *contours) ||
        !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polys) ||
        !rcBuildPolyMeshDetail(&context, *polys, *compact, config.detailSampleDist,
                               config.detailSampleMaxError, *detail)) {
        return {nullptr, "the walkable area could not be turned into polygons"};
    }
    // Heights come out two cells high: a flat face rasterises to a span one cell tall above
    // it, and the detail pass lifts its vertices by another. Down by both, a surface on a cell
    // boundary (ground at 0, roofs on whole metres) is exact and any other at most one cell
    // low, instead of figures floating 0.2 to 0.4 m above the street.
    for (int i = 0; i < detail->nverts; ++i) {
        // Detail vertices are in world units, hence the multiplication by the cell height: 0.4 at
        // the default 0.2.
        detail->verts[i * 3 + 1] -= 2 * config.ch;
    }
    // The polygons' own corners, which Detour takes for the detail's first vertices, sit on
    // the span tops: one cell high.
    for (int i = 0; i < polys->nverts; ++i) {
        unsigned short& y = polys->verts[i * 3 + 1];
        // These heights are unsigned cell counts above the mesh's lower bound, so 0 stays 0
        // instead of wrapping round to 65535.
        y = y > 0 ? static_cast<unsigned short>(y - 1) : y;
    }
    // Reached without an error when filtering, erosion or the minimum region size used up the
    // ground, for instance on a ledge narrower than the agent.
    if (polys->npolys == 0) {
        return {nullptr, "the walkable sources leave no room to stand"};
    }
    std::shared_ptr<NavMeshData> mesh = MakeDetourMesh(config, in, *polys, *detail);
    if (!mesh) {
        return {nullptr, "the navmesh data could not be made"};
    }
    return {std::move(mesh), {}};
}

}  // namespace longshot
