/*
 * Owns the current navmesh with its query and crowd, and moves the registered agents over it.
 * UseMesh finds or bakes a mesh and Install builds a new query and crowd on it. AfterUpdates then
 * runs each step in three passes: Prepare brings agents and their requests into the crowd, the
 * crowd moves everyone together, and Report writes the results back to agents and transforms. An
 * agent's crowdIndex_ ties it to its crowd slot, with -1 for outside, and placedAt_ tells a move
 * by hand from the world's own.
 */
#include "platform/navigation/NavigationWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/log/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBakeInput.h"
#include "platform/navigation/NavMeshBaker.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavigationFlags.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

namespace longshot {
namespace {

struct FreeQuery {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};
struct FreeCrowd {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

// An agent beyond this number is stranded, and tries to join again each step until a slot is free.
constexpr int kCrowdCapacity = 256;
constexpr int kQueryNodes = 4096;
// A route over more polygons is cut off here: an agent walks to the end of the part found, while
// FindPath and Reachable report no route.
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 256;
// Half sizes, so the box reaches 2 to each side and 4 up and down from the point.
constexpr glm::vec3 kSnapExtents{2, 4, 2};
constexpr float kMaxAgentRadius = 1.0f;  // sizes the crowd's neighbour grid
constexpr float kStraightApproach = 4;   // agent radii from the end
constexpr int kRemeasureSteps = 15;      // steps between measures of a long way to go
constexpr float kArrived = 0.05f;        // closer than this is on the destination
constexpr float kTeleport = 0.01f;       // a hand move of more than this is a teleport

// Relies on the vector being three consecutive floats. The pointer is good only as long as the
// vector it came from.
const float* Ptr(const glm::vec3& v) {
    return &v.x;
}
glm::vec3 Vec(const float* v) {
    return {v[0], v[1], v[2]};
}

float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

// The presets share their weights and differ only in how densely they sample candidate velocities;
// denser sampling costs more time per agent.
dtObstacleAvoidanceParams AvoidancePreset(unsigned char divs, unsigned char rings,
                                          unsigned char depth) {
    dtObstacleAvoidanceParams params{};
    params.velBias = 0.4f;
    params.weightDesVel = 2.0f;
    params.weightCurVel = 0.75f;
    params.weightSide = 0.75f;
    params.weightToi = 2.5f;
    params.horizTime = 2.5f;
    params.gridSize = 33;
    params.adaptiveDivs = divs;
    params.adaptiveRings = rings;
    params.adaptiveDepth = depth;
    return params;
}

}  // namespace

struct NavigationWorld::Impl {
    explicit Impl(Engine& owner) : engine(owner) { filter.setIncludeFlags(kWalkFlag); }

    Engine& engine;
    // Keyed by the input's hash. Entries stay after a mesh is replaced, so going back to an
    // earlier level does not bake again.
    std::map<std::uint64_t, std::shared_ptr<NavMeshData>> cache;
    std::size_t bakes = 0;
    // Declared in this order so the crowd and query go before the mesh they read.
    std::shared_ptr<NavMeshData> mesh;
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query;
    std::unique_ptr<dtCrowd, FreeCrowd> crowd;
    dtQueryFilter filter;
    // Not owned: agents add themselves in Awake and must be removed before they die.
    std::vector<NavMeshAgent*> agents;
    Avoidance avoidance = Avoidance::Low;

    dtPolyRef Snap(glm::vec3 point, glm::vec3 extents, glm::vec3& snapped) const;
    bool Install(std::shared_ptr<NavMeshData> baked);
    void Clear();

    bool Wanted(const NavMeshAgent& agent) const;
    void Join(NavMeshAgent& agent);
    void Strand(NavMeshAgent& agent, const std::string& why) const;
    void Leave(NavMeshAgent& agent);
    dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent) const;
    void Prepare(NavMeshAgent& agent);
    void RequestPath(NavMeshAgent& agent);
    float StraightLength(glm::vec3 from, const dtPathCorridor& corridor) const;
    float ToEnd(NavMeshAgent& agent, const dtCrowdAgent& member, glm::vec3 position) const;
    void Report(NavMeshAgent& agent, float dt);
    void Stop(NavMeshAgent& agent, dtCrowdAgent& member, float remaining);
    static void Face(Transform& transform, glm::vec3 velocity);
};

// Returns 0 without a mesh, on failure, or when no polygon lies in the box. Callers must test the
// returned reference, because snapped may have been written even when nothing was found.
dtPolyRef NavigationWorld::Impl::Snap(glm::vec3 point, glm::vec3 extents,
                                      glm::vec3& snapped) const {
    if (!query) {
        return 0;
    }
    dtPolyRef ref = 0;
    float nearest[3] = {0, 0, 0};
    if (dtStatusFailed(query->findNearestPoly(Ptr(point), Ptr(extents), &filter, &ref, nearest))) {
        return 0;
    }
    snapped = Vec(nearest);
    return ref;
}

// Replaces whatever was installed. The new query and crowd are built aside and kept only if both
// initialise; the old ones are gone by then, so a failure leaves no mesh at all.
bool NavigationWorld::Impl::Install(std::shared_ptr<NavMeshData> baked) {
    Clear();
    std::unique_ptr<dtNavMeshQuery, FreeQuery> newQuery(dtAllocNavMeshQuery());
    std::unique_ptr<dtCrowd, FreeCrowd> newCrowd(dtAllocCrowd());
    if (!newQuery || !newCrowd || dtStatusFailed(newQuery->init(&baked->mesh(), kQueryNodes)) ||
        !newCrowd->init(kCrowdCapacity, kMaxAgentRadius, &baked->mesh())) {
        return false;
    }
    // Low, medium, good and high quality, as adaptive sampling divisions, rings and depth.
    constexpr std::array<std::array<unsigned char, 3>, 4> kPresets{
        {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}}};
    for (std::size_t i = 0; i < kPresets.size(); ++i) {
        const dtObstacleAvoidanceParams params =
            AvoidancePreset(kPresets[i][0], kPresets[i][1], kPresets[i][2]);
        newCrowd->setObstacleAvoidanceParams(static_cast<int>(i), &params);
    }
    // The crowd does not use the world's own filter. Slot 0 is the one its agents walk by, since
    // ParamsOf leaves their filter type at zero.
    newCrowd->getEditableFilter(0)->setIncludeFlags(kWalkFlag);
    mesh = std::move(baked);
    query = std::move(newQuery);
    crowd = std::move(newCrowd);
    return true;
}

void NavigationWorld::Impl::Clear() {
    // Agents of the old crowd join the next one where they stand, at the next step.
    for (NavMeshAgent* agent : agents) {
        // Indices into the old crowd mean nothing in the next one. hasPath_ is left alone, which
        // is how Join knows to ask for the path again.
        agent->crowdIndex_ = -1;
    }
    crowd.reset();
    query.reset();
    mesh.reset();
}

bool NavigationWorld::Impl::Wanted(const NavMeshAgent& agent) const {
    return crowd && agent.IsLive() && agent.enabled() && agent.gameObject().activeInHierarchy();
}

// Read again each step, so changed fields take effect at the next one. Values that are not finite
// get a fallback and the rest a lower limit: a negative speed becomes 0 and a zero radius 0.05.
// With radius 0.4 neighbours count within 4.8 and the path is optimised over 12.
dtCrowdAgentParams NavigationWorld::Impl::ParamsOf(const NavMeshAgent& agent) const {
    dtCrowdAgentParams params{};
    params.radius = std::max(Finite(agent.radius, 0.4f), 0.05f);
    params.height = std::max(Finite(agent.height, 1.8f), 0.1f);
    params.maxSpeed = std::max(Finite(agent.speed, 0), 0.0f);
    params.maxAcceleration = std::max(Finite(agent.acceleration, 0), 0.0f);
    params.collisionQueryRange = params.radius * 12;
    params.pathOptimizationRange = params.radius * 30;
    params.separationWeight = 2;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                         DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    // Avoidance keeps clear of the mesh's edges too, so on the last metre it would hold an
    // agent short of a destination at an edge: the final approach goes straight.
    const bool finalApproach =
        agent.hasPath_ && agent.remainingDistance_ < params.radius * kStraightApproach;
    // With radius 0.4 the final approach begins under 1.6 from the end, going by the distance
    // reported last step.
    if (avoidance != Avoidance::Off && !finalApproach) {
        params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        // Install stores the presets from index 0 and Off takes none of them, so the setting less
        // one is the index: a value of 1 picks {5, 2, 1}.
        params.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(avoidance) - 1);
    }
    return params;
}

// Puts the agent into the crowd at the nearest mesh point; Report then moves the object there. On
// failure crowdIndex_ stays negative, which Prepare checks, and the next step tries again.
void NavigationWorld::Impl::Join(NavMeshAgent& agent) {
    glm::vec3 snapped{};
    if (Snap(agent.transform().position(), kSnapExtents, snapped) == 0) {
        Strand(agent, "stands off the navmesh");
        return;
    }
    const dtCrowdAgentParams params = ParamsOf(agent);
    agent.crowdIndex_ = crowd->addAgent(Ptr(snapped), &params);
    if (agent.crowdIndex_ < 0) {
        Strand(agent, "finds the crowd full (" + std::to_string(kCrowdCapacity) + " agents)");
        return;
    }
    agent.stranded_ = false;
    // The object's own position, not the snapped one, because the teleport test compares against
    // the transform.
    agent.placedAt_ = agent.transform().position();
    // A destination it was walking to is asked again from the new place.
    if (agent.hasPath_) {
        agent.pathPending_ = true;
    }
}

// Outside the crowd it cannot walk: a destination it had is given up, so nobody waits on it,
// and it stays where it is until moved onto the mesh.
void NavigationWorld::Impl::Strand(NavMeshAgent& agent, const std::string& why) const {
    agent.pathPending_ = false;
    agent.hasPath_ = false;
    agent.remainingDistance_ = 0;
    agent.velocity_ = glm::vec3(0);
    // Join is retried each step, so without the flag this would log each time. A successful join
    // clears it, and a later stranding is logged anew.
    if (!agent.stranded_) {
        agent.stranded_ = true;
        engine.log().Warning("NavMeshAgent \"" + agent.gameObject().name() + "\" " + why +
                             "; it stands still");
    }
}

// Gives up the crowd slot but keeps destination and hasPath_, so an agent that was disabled or
// moved by hand walks on after it joins again. Does no harm when the agent is already outside.
void NavigationWorld::Impl::Leave(NavMeshAgent& agent) {
    if (agent.crowdIndex_ >= 0 && crowd) {
        crowd->removeAgent(agent.crowdIndex_);
    }
    agent.crowdIndex_ = -1;
    agent.velocity_ = glm::vec3(0);
}

// Brings one agent into line with the crowd before it moves. The order counts: leaving and joining
// settle the slot, and parameters and path request both need a valid one.
void NavigationWorld::Impl::Prepare(NavMeshAgent& agent) {
    if (!Wanted(agent)) {
        Leave(agent);
        return;
    }
    // The crowd keeps its own position and would pull a moved object back, so the agent leaves and
    // joins again at the new place within the same step. A move of 0.01 or less is not noticed and
    // gets overwritten by Report.
    if (agent.crowdIndex_ >= 0 &&
        glm::distance(agent.transform().position(), agent.placedAt_) > kTeleport) {
        Leave(agent);
    }
    if (agent.crowdIndex_ < 0) {
        Join(agent);
    }
    // Tested again because Join may have failed.
    if (agent.crowdIndex_ < 0) {
        return;
    }
    const dtCrowdAgentParams params = ParamsOf(agent);
    crowd->updateAgentParameters(agent.crowdIndex_, &params);
    if (agent.pathPending_) {
        RequestPath(agent);
    }
}

// The whole path now rather than the crowd's few iterations per step, so the agent knows its
// route and remaining distance in the step that asked.
void NavigationWorld::Impl::RequestPath(NavMeshAgent& agent) {
    // Cleared before anything can fail, so each request is answered once, with or without a path.
    agent.pathPending_ = false;
    glm::vec3 target{};
    // Snapped again because the mesh may have been replaced since SetDestination stored the point.
    const dtPolyRef targetRef = Snap(agent.destination_, kSnapExtents, target);
    dtCrowdAgent* member = crowd->getEditableAgent(agent.crowdIndex_);
    if (targetRef == 0 || member == nullptr ||
        !crowd->requestMoveTarget(agent.crowdIndex_, targetRef, Ptr(target))) {
        agent.hasPath_ = false;
        agent.remainingDistance_ = 0;
        return;
    }
    std::array<dtPolyRef, kMaxPathPolys> path{};
    int count = 0;
    query->findPath(member->corridor.getFirstPoly(), targetRef, member->npos, Ptr(target), &filter,
                    path.data(), &count, kMaxPathPolys);
    // Puts the finished route into the crowd's agent and marks its target valid, so the crowd
    // follows it without planning its own. The old boundary belongs to the previous corridor and
    // is cleared. If no polygon came back, the request made above stays with the crowd's planner.
    if (count > 0) {
        glm::vec3 end = target;
        // The last polygon is not the target's when the destination cannot be reached or the route
        // was cut short. The agent then heads for the point of that polygon nearest the target,
        // and partial records it.
        if (path[count - 1] != targetRef) {
            float closest[3];
            query->closestPointOnPoly(path[count - 1], Ptr(target), closest, nullptr);
            end = Vec(closest);
        }
        member->corridor.setCorridor(Ptr(end), path.data(), count);
        member->boundary.reset();
        member->partial = path[count - 1] != targetRef;
        member->targetState = DT_CROWDAGENT_TARGET_VALID;
        member->targetReplanTime = 0;
    }
    agent.hasPath_ = true;
    agent.remainingDistance_ = StraightLength(Vec(member->npos), member->corridor);
    agent.toEnd_ = agent.remainingDistance_;
    agent.measureAge_ = kRemeasureSteps;
}

// Sums the legs between the corners of the straightened path. The first corner is the start itself
// and adds next to nothing: from (0,0,0) by way of (3,0,0) to (3,0,4) gives 0 + 3 + 4 = 7.
float NavigationWorld::Impl::StraightLength(glm::vec3 from, const dtPathCorridor& corridor) const {
    std::array<glm::vec3, kMaxCorners> corners{};
    int count = 0;
    query->findStraightPath(Ptr(from), corridor.getTarget(), corridor.getPath(),
                            corridor.getPathCount(), &corners.front().x, nullptr, nullptr, &count,
                            kMaxCorners);
    float length = 0;
    glm::vec3 last = from;
    for (int i = 0; i < count; ++i) {
        length += glm::distance(last, corners[static_cast<std::size_t>(i)]);
        last = corners[static_cast<std::size_t>(i)];
    }
    return length;
}

// Along the crowd's own corners when they reach the end (exact, and cheap); farther out, the
// whole straight path now and then, and in between what was measured less the ground covered.
float NavigationWorld::Impl::ToEnd(NavMeshAgent& agent, const dtCrowdAgent& member,
                                   glm::vec3 position) const {
    const int corners = member.ncorners;
    float length = 0;
    // The crowd holds just the next few corners, so the end flag on the last one tells whether
    // they reach the whole way.
    if (corners > 0 && (member.cornerFlags[corners - 1] & DT_STRAIGHTPATH_END) != 0) {
        glm::vec3 last = position;
        for (int i = 0; i < corners; ++i) {
            const glm::vec3 corner = Vec(&member.cornerVerts[i * 3]);
            length += glm::distance(last, corner);
            last = corner;
        }
        // Zero makes the next step measure in full should the corners no longer reach the end.
        agent.measureAge_ = 0;
    } else if (agent.measureAge_ <= 0) {
        length = StraightLength(position, member.corridor);
        // Fifteen steps of estimates follow, so a long path is measured on one step in sixteen.
        agent.measureAge_ = kRemeasureSteps;
    } else {
        --agent.measureAge_;
        // placedAt_ still holds last step's position here: with 40 left and 0.1 walked the result
        // is 39.9. The limit at 0 covers an agent that strayed further than the estimate had left.
        length = std::max(agent.toEnd_ - glm::distance(position, agent.placedAt_), 0.0f);
    }
    agent.toEnd_ = length;
    return length;
}

// Copies one crowd agent's result to the component and its object. The distance must be worked out
// before placedAt_ is overwritten, as ToEnd measures this step's movement from it, and a stop must
// zero the velocity before Face reads it.
void NavigationWorld::Impl::Report(NavMeshAgent& agent, float dt) {
    dtCrowdAgent* member = crowd->getEditableAgent(agent.crowdIndex_);
    if (member == nullptr || !member->active) {
        return;
    }
    const glm::vec3 position = Vec(member->npos);
    // With no time passed the crowd was not updated and still holds its last velocity, though
    // nothing is moving.
    agent.velocity_ = dt > 0 ? Vec(member->vel) : glm::vec3(0);
    if (agent.hasPath_ && member->targetState == DT_CROWDAGENT_TARGET_VALID) {
        const float toEnd = ToEnd(agent, *member, position);
        // A partial path ends short of the destination, so the straight gap between the two is
        // added. With 2 left to walk and 6 beyond, 8 is reported.
        const float toDestination =
            member->partial
                ? toEnd + glm::distance(Vec(member->corridor.getTarget()), agent.destination_)
                : toEnd;
        agent.remainingDistance_ = toDestination;
        // Arrival is judged by the path's end, not the destination; otherwise an agent on a
        // partial path would never be done. A stoppingDistance below 0.05 counts as 0.05.
        if (toEnd <= std::max(agent.stoppingDistance, kArrived)) {
            Stop(agent, *member, toDestination);
        }
    }
    Transform& transform = agent.transform();
    transform.SetPosition(position);
    // Read back from the transform, so the next teleport test compares two values from the same
    // source.
    agent.placedAt_ = transform.position();
    Face(transform, agent.velocity_);
}

// Ends the walk. Clearing the target alone would let the agent coast on its old velocity, so the
// crowd's current, desired and new velocities are zeroed as well.
void NavigationWorld::Impl::Stop(NavMeshAgent& agent, dtCrowdAgent& member, float remaining) {
    crowd->resetMoveTarget(agent.crowdIndex_);
    for (float* v : {member.vel, member.dvel, member.nvel}) {
        v[0] = v[1] = v[2] = 0;
    }
    agent.velocity_ = glm::vec3(0);
    agent.hasPath_ = false;
    // Within 0.05 the rest is reported as exactly 0. An agent stopped earlier by its
    // stoppingDistance, or on a partial path, keeps the real figure.
    agent.remainingDistance_ = remaining <= kArrived ? 0 : remaining;
}

// Turns at once to face the motion; the agent's angularSpeed is not applied.
void NavigationWorld::Impl::Face(Transform& transform, glm::vec3 velocity) {
    // Below 0.01 per second over the ground the heading is kept, since a standing agent has no
    // direction and would swing round to yaw 0. Vertical motion does not count.
    if (velocity.x * velocity.x + velocity.z * velocity.z < 1e-4f) {
        return;
    }
    // Yaw 0 looks along +z, hence x before z: a velocity of (1, 0, 0) gives a quarter turn, facing
    // +x.
    const float yaw = std::atan2(velocity.x, velocity.z);
    transform.SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
}

NavigationWorld::NavigationWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

// Agents may outlive the world. Clearing their pointer makes their OnDestroy skip Remove.
NavigationWorld::~NavigationWorld() {
    for (NavMeshAgent* agent : impl_->agents) {
        agent->world_ = nullptr;
        agent->crowdIndex_ = -1;
    }
}

bool NavigationWorld::hasMesh() const {
    return impl_->crowd != nullptr;
}

// Counts attempts, failed bakes included; a mesh taken from the cache adds nothing.
std::size_t NavigationWorld::bakeCount() const {
    return impl_->bakes;
}

NavigationWorld::Avoidance NavigationWorld::avoidance() const {
    return impl_->avoidance;
}

// Reaches the agents at the next step, when Prepare renews their parameters.
void NavigationWorld::SetAvoidance(Avoidance avoidance) {
    impl_->avoidance = avoidance;
}

std::optional<glm::vec3> NavigationWorld::NearestPoint(glm::vec3 point) const {
    return NearestPoint(point, kSnapExtents);
}

std::optional<glm::vec3> NavigationWorld::NearestPoint(glm::vec3 point,
                                                       glm::vec3 halfExtents) const {
    glm::vec3 snapped{};
    if (impl_->Snap(point, halfExtents, snapped) == 0) {
        return std::nullopt;
    }
    return snapped;
}

// Returns corners from the snapped start to the snapped end, or nothing unless the whole route was
// found.
std::vector<glm::vec3> NavigationWorld::FindPath(glm::vec3 from, glm::vec3 to) const {
    glm::vec3 start{};
    glm::vec3 end{};
    const dtPolyRef startRef = impl_->Snap(from, kSnapExtents, start);
    const dtPolyRef endRef = impl_->Snap(to, kSnapExtents, end);
    // Without a mesh both references are 0, so this also keeps the null query below from being
    // used.
    if (startRef == 0 || endRef == 0) {
        return {};
    }
    std::array<dtPolyRef, kMaxPathPolys> path{};
    int count = 0;
    if (dtStatusFailed(impl_->query->findPath(startRef, endRef, Ptr(start), Ptr(end),
                                              &impl_->filter, path.data(), &count,
                                              kMaxPathPolys)) ||
        count == 0 || path[static_cast<std::size_t>(count - 1)] != endRef) {
        return {};  // no path, or only one that stops short
    }
    std::vector<glm::vec3> corners(kMaxCorners);
    int cornerCount = 0;
    impl_->query->findStraightPath(Ptr(start), Ptr(end), path.data(), count, &corners.front().x,
                                   nullptr, nullptr, &cornerCount, kMaxCorners);
    // The vector was sized for the largest answer so Detour could write into it directly; the
    // unused tail is cut off.
    corners.resize(static_cast<std::size_t>(cornerCount));
    return corners;
}

bool NavigationWorld::Reachable(glm::vec3 from, glm::vec3 to, float tolerance) const {
    if (!std::isfinite(tolerance) || tolerance < 0) {
        return false;
    }
    const glm::vec3 extents(tolerance);
    glm::vec3 start{};
    glm::vec3 end{};
    const dtPolyRef startRef = impl_->Snap(from, extents, start);
    const dtPolyRef endRef = impl_->Snap(to, extents, end);
    // The search box is a cube, whose corners lie further off than the tolerance: at 1 they are
    // 1.73 away. The distances are therefore checked as well.
    if (startRef == 0 || endRef == 0 || glm::distance(start, from) > tolerance ||
        glm::distance(end, to) > tolerance) {
        return false;
    }
    std::array<dtPolyRef, kMaxPathPolys> path{};
    int count = 0;
    const dtStatus status = impl_->query->findPath(
        startRef, endRef, Ptr(start), Ptr(end), &impl_->filter, path.data(), &count, kMaxPathPolys);
    // A search that stops short still counts as a success for Detour, so the partial flag and the
    // last polygon are both checked.
    return dtStatusSucceed(status) && !dtStatusDetail(status, DT_PARTIAL_RESULT) && count > 0 &&
           path[static_cast<std::size_t>(count - 1)] == endRef;
}

void NavigationWorld::AfterUpdates() {
    if (!impl_->crowd) {
        for (NavMeshAgent* agent : impl_->agents) {
            agent->velocity_ = glm::vec3(0);
        }
        return;
    }
    const float dt = impl_->engine.time().deltaTime();
    // Separate passes, so that everyone has joined with current parameters before the crowd moves
    // them against each other.
    for (NavMeshAgent* agent : impl_->agents) {
        impl_->Prepare(*agent);
    }
    // While time stands still paths are still computed and positions reported, but nobody moves.
    if (dt > 0) {
        impl_->crowd->update(dt, nullptr);
    }
    for (NavMeshAgent* agent : impl_->agents) {
        if (agent->crowdIndex_ >= 0) {
            impl_->Report(*agent, dt);
        }
    }
}

// Adding an agent twice has no effect; a second entry would have it prepared and reported twice a
// step.
void NavigationWorld::Add(NavMeshAgent& agent) {
    if (std::find(impl_->agents.begin(), impl_->agents.end(), &agent) == impl_->agents.end()) {
        impl_->agents.push_back(&agent);
    }
}

void NavigationWorld::Remove(NavMeshAgent& agent) {
    // The slot is given back first, or the crowd would keep steering others around an agent that
    // no longer exists.
    impl_->Leave(agent);
    std::erase(impl_->agents, &agent);
}

// Makes the mesh for this input current and returns whether that worked. On failure the previous
// mesh is dropped too, so agents do not walk on a level that was replaced.
bool NavigationWorld::UseMesh(const NavMeshBakeInput& input, std::string_view owner) {
    const std::uint64_t key = input.Hash();
    std::shared_ptr<NavMeshData> baked;
    if (auto found = impl_->cache.find(key); found != impl_->cache.end()) {
        baked = found->second;
    } else {
        NavMeshBaker::Outcome outcome = NavMeshBaker::Bake(input);
        ++impl_->bakes;
        if (!outcome.mesh) {
            impl_->engine.log().Warning("NavMeshSurface \"" + std::string(owner) +
                                        "\" baked no navmesh: " + outcome.problem);
            DropMesh();
            return false;
        }
        baked = outcome.mesh;
        // Only successful bakes are kept; an input that failed is baked again the next time it is
        // asked for.
        impl_->cache.emplace(key, baked);
    }
    // A cached mesh also gets a new query and crowd, so no crowd state carries over from its
    // earlier use.
    if (!impl_->Install(std::move(baked))) {
        impl_->engine.log().Error("NavMeshSurface \"" + std::string(owner) +
                                  "\": the navmesh could not be opened for queries");
        DropMesh();
        return false;
    }
    return true;
}

void NavigationWorld::DropMesh() {
    impl_->Clear();
    // Without a mesh nobody walks: what they were doing is over, not postponed.
    for (NavMeshAgent* agent : impl_->agents) {
        agent->pathPending_ = false;
        agent->hasPath_ = false;
        agent->remainingDistance_ = 0;
        agent->velocity_ = glm::vec3(0);
    }
}

}  // namespace longshot
