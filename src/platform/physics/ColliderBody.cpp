/*
 * Keeps one Bullet collision object in step with one collider. Sync drives it: it works out the
 * world pose, turns the collider's fields into a ShapeKey, builds a new Bullet shape only when
 * that key changed, then places the object and joins it to the world, or takes it out when it may
 * not take part. A mesh collider is given a box around its triangles; UseTrianglesForContacts
 * swaps in a triangle tree, and RayTriangles tests the triangles directly.
 */
#include "platform/physics/ColliderBody.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"

namespace longshot {
namespace {

// Bullet's default collision margin, kept below half of the thinnest box side.
constexpr float kBoxMargin = 0.04f;
// Floor for half sides and radii, so a zero size or scale still gives Bullet a shape with some
// thickness.
constexpr float kThinnest = 1e-4f;
// Bullet drops objects whose bounds exceed about 10^6 units, with a line on stdout; no level
// comes near 200000 units.
constexpr float kLargestHalf = 1e5f;

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const glm::quat& q) {
    return std::isfinite(q.w) && Finite(glm::vec3(q.x, q.y, q.z));
}

float MaxAbs(float a, float b) {
    return std::max(std::abs(a), std::abs(b));
}

btVector3 ToBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// Starts a warning with its source, as in: BoxCollider on "Crate": size is not finite.
std::string Describe(const Collider& collider, std::string_view field) {
    return std::string(collider.type().name) + " on \"" + collider.gameObject().name() +
           "\": " + std::string(field);
}

}  // namespace

// The user pointer leads from a Bullet object back to its body. Bullet skips a pair when both
// objects sleep, so colliders without a rigidbody cost no contact tests among themselves.
ColliderBody::ColliderBody(Collider& collider, std::uint32_t id)
    : collider_(collider), id_(id), kind_(KindOf(collider)) {
    object_.setUserPointer(this);
    object_.forceActivationState(ISLAND_SLEEPING);
}

ColliderBody::~ColliderBody() = default;

// Whatever is not a box, sphere or capsule counts as a mesh, and MeshKey then casts it to
// MeshCollider unchecked; a new shape needs its own test here.
ColliderBody::Kind ColliderBody::KindOf(const Collider& collider) {
    if (dynamic_cast<const BoxCollider*>(&collider) != nullptr) {
        return Kind::Box;
    }
    if (dynamic_cast<const SphereCollider*>(&collider) != nullptr) {
        return Kind::Sphere;
    }
    if (dynamic_cast<const CapsuleCollider*>(&collider) != nullptr) {
        return Kind::Capsule;
    }
    return Kind::Mesh;
}

// The parent chain walked once, each level's position, rotation and scale applied in turn: the
// same point the object's matrix gives, without building matrices.
ColliderBody::Pose ColliderBody::WorldPose(const GameObject& object) {
    const Transform& own = object.transform();
    Pose pose{own.localPosition(), own.localRotation(), own.localScale()};
    for (const GameObject* up = object.parent(); up != nullptr; up = up->parent()) {
        const Transform& t = up->transform();
        // Scale, then turn, then move: under an unrotated parent at x = 10 with scale 2, a child
        // at x = 1 ends up at 10 + 2 * 1 = 12.
        pose.position = t.localPosition() + t.localRotation() * (t.localScale() * pose.position);
        pose.rotation = t.localRotation() * pose.rotation;
        pose.scale = t.localScale() * pose.scale;
    }
    return pose;
}

void ColliderBody::Sync(btCollisionWorld& world) {
    const GameObject& object = collider_.gameObject();
    if (!collider_.IsLive() || !collider_.enabled() || !object.activeInHierarchy()) {
        Leave(world);
        return;
    }
    const Pose pose = WorldPose(object);
    // Checked before anything reaches Bullet, whose bounds and broadphase cannot work with NaN or
    // infinity.
    if (!Finite(pose.position) || !Finite(pose.scale) || !Finite(pose.rotation)) {
        Warn(Describe(collider_, "its object's pose is not finite; it takes part in nothing"));
        Leave(world);
        return;
    }
    ShapeKey key;
    if (!MakeKey(pose.scale, key)) {
        Leave(world);
        return;
    }
    // A plain move or turn leaves the key alone and so keeps the shape; a new size, center or
    // scale normally changes it.
    const bool reshaped = !shape_ || !(key == key_);
    if (reshaped) {
        Rebuild(world, key);
    }
    // A new shape has to be placed even if the pose held still, since its offset may differ.
    if (reshaped || !(pose == pose_)) {
        pose_ = pose;
        Place();
        // Outside the world the object has no broadphase entry to update; Join makes one.
        if (inWorld_) {
            world.updateSingleAabb(&object_);
        }
    }
    // Comes last because Bullet takes the object's first bounds from the shape and transform it
    // has when added.
    Join(world, object.layer());
}

// The layer is the filter group ray masks test against.
void ColliderBody::Join(btCollisionWorld& world, int layer) {
    // Needs a layer from 0 to 31; layer 3 gives group 8. The shift is unsigned so that layer 31
    // can use the top bit.
    const int group = static_cast<int>(std::uint32_t{1} << layer);
    if (!inWorld_) {
        world.addCollisionObject(&object_, group, btBroadphaseProxy::AllFilter);
        inWorld_ = true;
    } else if (layer != layer_) {
        object_.getBroadphaseHandle()->m_collisionFilterGroup = group;
    }
    layer_ = layer;
}

// Does nothing when already out. Shape, key and pose are kept, so a collider that returns
// unchanged rejoins without a rebuild.
void ColliderBody::Leave(btCollisionWorld& world) {
    if (inWorld_) {
        world.removeCollisionObject(&object_);
        inWorld_ = false;
    }
}

// The activation state changes only on gaining the first rigidbody or losing the last; swapping
// one for another just replaces the pointer. With a rigidbody the object never falls asleep, so
// Bullet tests its pairs even against sleeping colliders.
void ColliderBody::SetRigidbody(const Rigidbody* rigidbody) {
    if ((rigidbody != nullptr) != (rigidbody_ != nullptr)) {
        object_.forceActivationState(rigidbody != nullptr ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    }
    rigidbody_ = rigidbody;
}

// Fills `key` from the collider's current fields and the world scale. False means the collider
// cannot take part, and Sync then takes it out of the world.
bool ColliderBody::MakeKey(const glm::vec3& scale, ShapeKey& key) {
    if (!Finite(collider_.center)) {
        Warn(Describe(collider_, "center is not finite; it takes part in nothing"));
        return false;
    }
    if (!ShapeKeyOfKind(scale, key)) {
        return false;
    }
    // The dims are radii and half lengths, so the limit of 100000 here is the 200000 units of the
    // message. A product that overflowed to infinity stops here too.
    if (std::max({key.dims.x, key.dims.y, key.dims.z}) > kLargestHalf) {
        Warn(Describe(collider_, "is larger than 200000 units; it takes part in nothing"));
        return false;
    }
    return true;
}

bool ColliderBody::ShapeKeyOfKind(const glm::vec3& scale, ShapeKey& key) {
    switch (kind_) {
        case Kind::Box:
            return BoxKey(scale, key);
        case Kind::Sphere:
            return SphereKey(scale, key);
        case Kind::Capsule:
            return CapsuleKey(scale, key);
        case Kind::Mesh:
            return MeshKey(scale, key);
    }
    return false;
}

bool ColliderBody::BoxKey(const glm::vec3& scale, ShapeKey& key) {
    const glm::vec3 size = static_cast<const BoxCollider&>(collider_).size;
    if (!Finite(size)) {
        Warn(Describe(collider_, "size is not finite; it takes part in nothing"));
        return false;
    }
    // Mirroring drops out of the size but stays in the offset. Size (2, 1, 1) under scale (-3, 1,
    // 0) gives half sides 3, 0.5 and 0.0001.
    key.dims = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(kThinnest));
    key.offset = scale * collider_.center;
    return true;
}

bool ColliderBody::SphereKey(const glm::vec3& scale, ShapeKey& key) {
    const float radius = static_cast<const SphereCollider&>(collider_).radius;
    if (!std::isfinite(radius)) {
        Warn(Describe(collider_, "radius is not finite; it takes part in nothing"));
        return false;
    }
    // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 under (1, -4,
    // 2) becomes 2.
    key.dims.x = std::max(std::abs(radius) * MaxAbs(MaxAbs(scale.x, scale.y), scale.z), kThinnest);
    key.offset = scale * collider_.center;
    return true;
}

bool ColliderBody::CapsuleKey(const glm::vec3& scale, ShapeKey& key) {
    const auto& capsule = static_cast<const CapsuleCollider&>(collider_);
    if (!std::isfinite(capsule.radius) || !std::isfinite(capsule.height)) {
        Warn(Describe(collider_, "radius or height is not finite; it takes part in nothing"));
        return false;
    }
    key.axis = capsule.direction;
    if (key.axis < 0 || key.axis > 2) {
        Warn(Describe(collider_, "direction " + std::to_string(capsule.direction) +
                                     " is not 0, 1 or 2; it stands upright (1)"));
        // Unlike the other bad fields, a wrong direction does not take the collider out.
        key.axis = 1;
    }
    // The two axes other than the capsule's own: axis 1 gives 2 and 0. The larger of their scales
    // widens the radius, while the height follows its own axis.
    const int across1 = (key.axis + 1) % 3;
    const int across2 = (key.axis + 2) % 3;
    const float radius =
        std::max(std::abs(capsule.radius) * MaxAbs(scale[across1], scale[across2]), kThinnest);
    const float halfHeight = std::abs(capsule.height) * std::abs(scale[key.axis]) * 0.5f;
    // The second value is half the straight part, without the caps. Radius 0.5 and height 2 at
    // scale 1 give 1 - 0.5 = 0.5; a height below twice the radius gives 0, a plain sphere.
    key.dims = {radius, std::max(halfHeight - radius, 0.0f), 0};
    key.offset = scale * collider_.center;
    return true;
}

bool ColliderBody::MeshKey(const glm::vec3& scale, ShapeKey& key) {
    auto& meshCollider = static_cast<MeshCollider&>(collider_);
    if (meshCollider.sharedMesh() != mesh_) {
        AdoptMesh();
    }
    if (!meshUsable_) {
        return false;
    }
    // RayTriangles divides by the scale, and returning here keeps a zero from reaching `pose_`.
    if (scale.x == 0 || scale.y == 0 || scale.z == 0) {
        return false;  // flat to nothing: no ray can cross it
    }
    // Half the scaled bounds; the floor matters for a flat mesh such as a level floor, whose
    // height is zero.
    key.dims = glm::max(glm::abs(scale) * (meshMax_ - meshMin_) * 0.5f, glm::vec3(kThinnest));
    key.offset = scale * (collider_.center + (meshMin_ + meshMax_) * 0.5f);
    return true;
}

// Called only when the collider was given another mesh: the bounds are the whole cost.
void ColliderBody::AdoptMesh() {
    // Taken before the checks, so a mesh that fails them is not walked again at the next Sync.
    // Every early return below leaves it unusable.
    mesh_ = static_cast<MeshCollider&>(collider_).sharedMesh();
    meshUsable_ = false;
    key_.dims = glm::vec3(-1);  // no real key matches: the box follows the new bounds
    if (!mesh_ || mesh_->empty()) {
        return;
    }
    const std::size_t vertexCount = mesh_->vertices.size();
    // RayTriangles looks vertices up without a range check and relies on this loop.
    for (std::uint32_t index : mesh_->indices) {
        if (index >= vertexCount) {
            Warn(Describe(collider_, "sharedMesh has index " + std::to_string(index) +
                                         " past its " + std::to_string(vertexCount) +
                                         " vertices; it takes part in nothing"));
            return;
        }
    }
    glm::vec3 low(mesh_->vertices.front());
    glm::vec3 high(low);
    for (const glm::vec3& vertex : mesh_->vertices) {
        low = glm::min(low, vertex);
        high = glm::max(high, vertex);
    }
    if (!Finite(low) || !Finite(high)) {
        Warn(Describe(collider_,
                      "sharedMesh has a vertex that is not finite; it takes part in "
                      "nothing"));
        return;
    }
    meshMin_ = low;
    meshMax_ = high;
    meshUsable_ = mesh_->triangleCount() > 0;
}

void ColliderBody::Rebuild(btCollisionWorld& world, const ShapeKey& key) {
    std::unique_ptr<btCollisionShape> shape;
    switch (kind_) {
        case Kind::Box:
        case Kind::Mesh: {
            auto box = std::make_unique<btBoxShape>(ToBullet(key.dims));
            const float thinnest = std::min({key.dims.x, key.dims.y, key.dims.z});
            // Bullet keeps a box's margin inside its half sides, so it must stay smaller than the
            // thinnest one: a half side of 0.05 gets 0.025, a half side of 1 gets the full 0.04.
            box->setMargin(std::min(kBoxMargin, thinnest * 0.5f));
            shape = std::move(box);
            break;
        }
        case Kind::Sphere:
            shape = std::make_unique<btSphereShape>(key.dims.x);
            break;
        case Kind::Capsule: {
            // Bullet wants the distance between the cap centres, not the full height: 1 for a
            // capsule of radius 0.5 and height 2.
            const float between = key.dims.y * 2;
            if (key.axis == 0) {
                shape = std::make_unique<btCapsuleShapeX>(key.dims.x, between);
            } else if (key.axis == 2) {
                shape = std::make_unique<btCapsuleShapeZ>(key.dims.x, between);
            } else {
                shape = std::make_unique<btCapsuleShape>(key.dims.x, between);
            }
            break;
        }
    }
    // The object must point at the new shape before the next line frees the old one.
    SetShape(world, *shape);
    shape_ = std::move(shape);
    key_ = key;
    // The object has its box back, so Place must use the box's offset. The tree itself is kept for
    // UseTrianglesForContacts to use again.
    usingTree_ = false;
}

void ColliderBody::SetShape(btCollisionWorld& world, btCollisionShape& shape) {
    object_.setCollisionShape(&shape);
    if (inWorld_) {
        // Contact algorithms cached for the old shape must not meet the new one.
        world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
            object_.getBroadphaseHandle(), world.getDispatcher());
    }
}

// Swaps a mesh collider's box for its real triangles. Rebuild undoes this, so it has to be called
// again after a Sync that reshaped the body; repeated calls otherwise return at once.
void ColliderBody::UseTrianglesForContacts(btCollisionWorld& world) {
    if (usingTree_ || !inWorld_ || !meshUsable_) {
        return;
    }
    // Building the tree is the costly part, so it is done once per mesh; a new scale is only set
    // on the existing tree.
    if (!tree_ || treeMesh_ != mesh_) {
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(mesh_->triangleCount());
        // Bullet reads these arrays in place, so the mesh must stay alive and unchanged as long as
        // the tree.
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh_->indices.data());
        part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
        part.m_numVertices = static_cast<int>(mesh_->vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh_->vertices.data());
        part.m_vertexStride = sizeof(glm::vec3);
        // The old tree points into the old triangle array and has to go first.
        tree_.reset();
        treeTriangles_ = std::make_unique<btTriangleIndexVertexArray>();
        treeTriangles_->addIndexedMesh(part, PHY_INTEGER);
        tree_ = std::make_unique<btBvhTriangleMeshShape>(treeTriangles_.get(), true);
        treeMesh_ = mesh_;
    }
    tree_->setLocalScaling(ToBullet(pose_.scale));
    SetShape(world, *tree_);
    // Set before Place, which picks its offset by this flag.
    usingTree_ = true;
    Place();
    world.updateSingleAabb(&object_);
}

void ColliderBody::Place() {
    // The tree keeps the mesh's own origin; the box sits at the middle of the triangles.
    const glm::vec3 offset = usingTree_ ? pose_.scale * collider_.center : key_.offset;
    // With no center set, a mesh reaching from y = 0 to y = 2 at scale 1 has its box 1 above the
    // object, but its tree at the object itself.
    const glm::vec3 origin = pose_.position + pose_.rotation * offset;
    const glm::quat& r = pose_.rotation;
    object_.setWorldTransform(btTransform(btQuaternion(r.x, r.y, r.z, r.w), ToBullet(origin)));
}

// Finds the nearest front-facing triangle on the segment, no further than `maxFraction`.
// `fraction` and `normal` are written only on a hit.
bool ColliderBody::RayTriangles(const btVector3& from, const btVector3& to, btScalar maxFraction,
                                btScalar& fraction, btVector3& normal) const {
    if (!meshUsable_) {
        return false;
    }
    // Into the mesh's own space, where the fraction along the segment is unchanged.
    const glm::quat toLocal = glm::inverse(pose_.rotation);
    const glm::vec3 origin =
        toLocal * (ToGlm(from) - pose_.position) / pose_.scale - collider_.center;
    const glm::vec3 end = toLocal * (ToGlm(to) - pose_.position) / pose_.scale - collider_.center;
    // Left at full length, so `t` below comes out as a fraction of the segment and not as a
    // distance.
    const glm::vec3 along = end - origin;

    const auto& vertices = mesh_->vertices;
    const auto& indices = mesh_->indices;
    float best = maxFraction;
    glm::vec3 bestNormal{0, 0, 0};
    bool found = false;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3& a = vertices[indices[i]];
        const glm::vec3 edge1 = vertices[indices[i + 1]] - a;
        const glm::vec3 edge2 = vertices[indices[i + 2]] - a;
        const glm::vec3 p = glm::cross(along, edge2);
        // Positive when the segment meets the triangle's front, the side its corners wind
        // clockwise on. In the mesh's own space this holds for mirroring scales too.
        const float det = glm::dot(edge1, p);
        if (det <= 0) {
            continue;  // a back face, or the segment runs along the plane
        }
        const float inverse = 1 / det;
        const glm::vec3 s = origin - a;
        const float u = glm::dot(s, p) * inverse;
        // `u` and `v` are the hit's shares along the two edges; inside the triangle neither is
        // negative and their sum is at most 1.
        if (u < 0 || u > 1) {
            continue;
        }
        const glm::vec3 q = glm::cross(s, edge1);
        const float v = glm::dot(along, q) * inverse;
        if (v < 0 || u + v > 1) {
            continue;
        }
        // For corners (0, 0, 0), (1, 0, 0), (0, 1, 0) and a segment from (0.25, 0.25, 1) to (0.25,
        // 0.25, -1), det is 2, u and v are 0.25 and t is 1 / 2 = 0.5.
        const float t = glm::dot(edge2, q) * inverse;
        if (t < 0 || t > best) {
            continue;
        }
        // Later triangles now have to be at least this near.
        best = t;
        bestNormal = glm::cross(edge1, edge2);
        found = true;
    }
    if (!found) {
        return false;
    }
    // Normals go with the inverse scale, which keeps them outward under a mirroring scale too.
    fraction = best;
    normal = ToBullet(glm::normalize(pose_.rotation * (bestNormal / pose_.scale)));
    return true;
}

// Sync meets the same bad value on each call, so a warning equal to the last one is dropped.
void ColliderBody::Warn(std::string warning) {
    if (warning != lastWarning_) {
        collider_.log().Warning(warning);
        lastWarning_ = std::move(warning);
    }
}

}  // namespace longshot
