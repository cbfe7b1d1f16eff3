/*
 * Keeps one ColliderBody per registered collider in a Bullet collision world and answers rays and
 * contact reports from it. Both paths call Sync before testing, so results follow the colliders as
 * they stand then. A ray becomes a finite segment, Bullet tests the simple shapes, and the mesh
 * bodies its callback set aside are tested here against their triangles. The contact pass gathers
 * touching pairs, hands them to the tracker and turns the differences into engine notifications.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include <btBulletCollisionCommon.h>
#include <glm/geometric.hpp>

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/LayerRayCallback.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"

namespace longshot {
namespace {

// Longer rays lose precision in the narrow phase for nothing: no level is this large.
constexpr float kFarthest = 1e6f;

btVector3 ToBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The ray as the segment Bullet tests; false (with a log line for what cannot be a ray) when
// nothing can be struck.
struct Segment {
    glm::vec3 origin;
    glm::vec3 direction;
    float length;
    btVector3 from;
    btVector3 to;
};

// An infinite maxDistance is accepted and cut to kFarthest, while zero or a negative one is
// refused without a log line. Checking the direction's length covers its components too, since a
// NaN or infinity in one makes the length non-finite.
bool MakeSegment(Log& log, const Ray& ray, float maxDistance, Segment& segment) {
    const float norm = glm::length(ray.direction);
    if (!Finite(ray.origin) || !std::isfinite(norm) || norm == 0 || std::isnan(maxDistance)) {
        log.Warning(
            "PhysicsWorld: a ray test with a non-finite origin, a zero or non-finite "
            "direction or a distance that is not a number finds nothing");
        return false;
    }
    if (maxDistance <= 0) {
        return false;
    }
    segment.origin = ray.origin;
    segment.direction = ray.direction / norm;
    segment.length = std::min(maxDistance, kFarthest);
    segment.from = ToBullet(segment.origin);
    segment.to = ToBullet(segment.origin + segment.direction * segment.length);
    return true;
}

RaycastHit MakeHit(const Segment& segment, const ColliderBody& body, float fraction,
                   const btVector3& normal) {
    RaycastHit hit;
    // Hits arrive as a fraction of the segment: 0.25 of a 200-unit segment is a distance of 50.
    hit.distance = fraction * segment.length;
    hit.point = segment.origin + segment.direction * hit.distance;
    const glm::vec3 n = ToGlm(normal);
    const float norm = glm::length(n);
    // A zero normal cannot be normalised, so the hit then faces back along the ray.
    hit.normal = norm > 0 ? n / norm : -segment.direction;
    hit.collider = &body.collider();
    return hit;
}

// Parts of one body, or of one object, never touch each other. A manifold of two sleepers keeps
// its old points, so the bodies decide, not the points.
bool Reports(const ColliderBody& x, const ColliderBody& y) {
    if (!x.inWorld() || !y.inWorld() || (!x.reportsContacts() && !y.reportsContacts())) {
        return false;
    }
    // A collider without a Rigidbody holds null here, so it differs from one that has a body and
    // the pair passes. Two colliders under one Rigidbody hold the same pointer and are dropped.
    return x.rigidbody() != y.rigidbody() &&
           &x.collider().gameObject() != &y.collider().gameObject();
}

bool Touching(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        // Bullet also keeps points for shapes that are near but still apart, with a positive
        // distance; zero or below means they meet.
        if (manifold.getContactPoint(i).getDistance() <= 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(Engine& owner) : engine(owner) {
        // We move objects ourselves and refresh their bounds when they move.
        world.setForceUpdateAllAabbs(false);
        // Pairs are only wanted by the contact pass: moving an object does not look for them.
        broadphase.m_deferedcollide = true;
    }

    // `bodies` is destroyed before `world`, whose destructor still walks the objects it holds, so
    // each must be taken out first.
    ~Impl() {
        for (auto& body : bodies) {
            body->Leave(world);
        }
    }

    void Sync() {
        for (auto& body : bodies) {
            body->Sync(world);
        }
    }

    std::vector<ContactPair> TouchingPairs();
    void Report(const ContactTracker::Changes& changes);

    Engine& engine;
    // Declaration order matters: the dispatcher needs the configuration, and the world needs all
    // three above it and must be destroyed before them.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    // Swap-removed; `slots` finds a collider's body.
    std::vector<std::unique_ptr<ColliderBody>> bodies;
    std::unordered_map<const Collider*, std::size_t> slots;
    // Remove does not hand ids back, so a collider added later does not take over the pair keys of
    // one that is gone.
    std::uint32_t nextId = 0;
    int rigidbodies = 0;
    ContactTracker contacts;
};

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider& collider) {
    if (impl_->slots.contains(&collider)) {
        return;
    }
    impl_->slots.emplace(&collider, impl_->bodies.size());
    impl_->bodies.push_back(std::make_unique<ColliderBody>(collider, impl_->nextId++));
}

void PhysicsWorld::Remove(Collider& collider) {
    const auto found = impl_->slots.find(&collider);
    if (found == impl_->slots.end()) {
        return;
    }
    const std::size_t slot = found->second;
    impl_->slots.erase(found);
    // Must come before the move or pop below, which destroys this body.
    impl_->bodies[slot]->Leave(impl_->world);
    // The last body fills the gap: removing slot 1 of 5 moves slot 4 there and re-points its
    // entry. When the removed body is itself the last, this is skipped, or the entry just erased
    // would be put back.
    if (slot + 1 != impl_->bodies.size()) {
        impl_->bodies[slot] = std::move(impl_->bodies.back());
        impl_->slots[&impl_->bodies[slot]->collider()] = slot;
    }
    impl_->bodies.pop_back();
    impl_->contacts.Forget(collider);
}

void PhysicsWorld::AddBody() {
    ++impl_->rigidbodies;
}

void PhysicsWorld::RemoveBody() {
    impl_->rigidbodies = std::max(impl_->rigidbodies - 1, 0);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance,
                                                 std::uint32_t layerMask) {
    Segment segment;
    if (!MakeSegment(impl_->engine.log(), ray, maxDistance, segment)) {
        return {};
    }
    impl_->Sync();
    LayerRayCallback<btCollisionWorld::AllHitsRayResultCallback> callback(segment.from, segment.to,
                                                                          layerMask);
    impl_->world.rayTest(segment.from, segment.to, callback);

    // Bullet's hits and our mesh hits, merged back into the order the broadphase met them.
    std::vector<RaycastHit> hits;
    int next = 0;
    const auto takeBulletHitsBefore = [&](int end) {
        for (; next < end; ++next) {
            hits.push_back(MakeHit(segment, ColliderBody::Of(*callback.m_collisionObjects[next]),
                                   callback.m_hitFractions[next], callback.m_hitNormalWorld[next]));
        }
    };
    // If the ray meets a box, a mesh and then a sphere and strikes them all, the mesh has
    // hitsBefore 1: the box is taken first, then the mesh, and the sphere by the call after the
    // loop.
    for (const MeshCandidate& mesh : callback.meshes()) {
        takeBulletHitsBefore(mesh.hitsBefore);
        btScalar fraction = 0;
        btVector3 normal;
        if (mesh.body->RayTriangles(segment.from, segment.to, 1, fraction, normal)) {
            hits.push_back(MakeHit(segment, *mesh.body, fraction, normal));
        }
    }
    takeBulletHitsBefore(callback.m_collisionObjects.size());
    return hits;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask) {
    Segment segment;
    if (!MakeSegment(impl_->engine.log(), ray, maxDistance, segment)) {
        return false;
    }
    impl_->Sync();
    LayerRayCallback<btCollisionWorld::ClosestRayResultCallback> callback(segment.from, segment.to,
                                                                          layerMask);
    impl_->world.rayTest(segment.from, segment.to, callback);

    const ColliderBody* nearest =
        callback.hasHit() ? &ColliderBody::Of(*callback.m_collisionObject) : nullptr;
    btScalar nearestFraction = callback.m_closestHitFraction;
    btVector3 nearestNormal = callback.m_hitNormalWorld;
    // Each mesh must beat the best hit so far. With Bullet's hit at 0.6, a mesh struck at 0.4
    // takes over, and a later one at 0.5 is turned down. Without a Bullet hit the limit starts at
    // 1, the whole segment.
    for (const MeshCandidate& mesh : callback.meshes()) {
        btScalar fraction = 0;
        btVector3 normal;
        if (mesh.body->RayTriangles(segment.from, segment.to, nearestFraction, fraction, normal)) {
            nearest = mesh.body;
            nearestFraction = fraction;
            nearestNormal = normal;
        }
    }
    if (nearest == nullptr) {
        return false;
    }
    hit = MakeHit(segment, *nearest, nearestFraction, nearestNormal);
    return true;
}

void PhysicsWorld::AfterUpdates() {
    if (impl_->rigidbodies == 0 && impl_->contacts.empty()) {
        return;  // nothing can report: skip the whole pass
    }
    impl_->Sync();
    std::vector<ContactPair> now;
    // Once the last Rigidbody is gone `now` stays empty, so the pairs still held end in this pass
    // and later passes can be skipped.
    if (impl_->rigidbodies > 0) {
        now = impl_->TouchingPairs();
    }
    impl_->Report(impl_->contacts.Update(std::move(now)));
}

std::vector<ContactPair> PhysicsWorld::Impl::TouchingPairs() {
    for (auto& body : bodies) {
        if (body->inWorld()) {
            // Needed before detection, because it decides which colliders stay awake and Bullet
            // skips a pair of sleepers.
            body->SetRigidbody(body->collider().gameObject().GetComponentInParent<Rigidbody>());
            if (body->isMesh()) {
                body->UseTrianglesForContacts(world);
            }
        }
    }
    world.performDiscreteCollisionDetection();
    std::vector<ContactPair> pairs;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        auto* x = &ColliderBody::Of(*manifold.getBody0());
        auto* y = &ColliderBody::Of(*manifold.getBody1());
        if (!Reports(*x, *y) || !Touching(manifold)) {
            continue;
        }
        // Bullet may list a pair either way round; lower id first gives bodies 7 and 3 the same
        // key as 3 and 7, so the tracker sees one lasting contact.
        if (x->id() > y->id()) {
            std::swap(x, y);
        }
        pairs.push_back({x->id(), y->id(), &x->collider(), &y->collider(),
                         x->collider().isTrigger || y->collider().isTrigger});
    }
    return pairs;
}

// The hooks run here may create colliders or ask for destroys; both take effect after this.
void PhysicsWorld::Impl::Report(const ContactTracker::Changes& changes) {
    for (const ContactPair& pair : changes.began) {
        // Checked pair by pair, because a hook run for an earlier pair may have asked for one of
        // these colliders to be destroyed.
        if (!pair.a->IsLive() || !pair.b->IsLive()) {
            continue;
        }
        if (pair.trigger) {
            engine.NotifyTriggerEnter(pair.a->gameObject(), pair.b->gameObject());
        } else {
            engine.NotifyCollision(pair.a->gameObject(), pair.b->gameObject());
        }
    }
    // Only triggers report an end; a solid contact that ends is dropped silently.
    for (const ContactPair& pair : changes.ended) {
        if (pair.trigger && pair.a->IsLive() && pair.b->IsLive()) {
            engine.NotifyTriggerExit(pair.a->gameObject(), pair.b->gameObject());
        }
    }
}

}  // namespace longshot
