#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <btBulletCollisionCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/render/Mesh.h"

namespace longshot {

class Collider;
class GameObject;
class Rigidbody;

// One collider's stand-in in the collision world: a Bullet object and shape kept up to date with
// the collider's fields and its object's pose. A mesh collider's object carries a box around its
// triangles, so the broadphase finds it; rays then test the triangles themselves, which is far
// cheaper than building a tree over a mesh that is replaced on every shot. Only contacts get
// Bullet's triangle tree.
class ColliderBody {
  public:
    ColliderBody(Collider& collider, std::uint32_t id);
    ColliderBody(const ColliderBody&) = delete;
    ColliderBody& operator=(const ColliderBody&) = delete;
    ~ColliderBody();

    Collider& collider() const { return collider_; }
    std::uint32_t id() const { return id_; }
    bool isMesh() const { return kind_ == Kind::Mesh; }
    bool inWorld() const { return inWorld_; }
    bool reportsContacts() const { return rigidbody_ != nullptr; }
    // The body the collider belongs to at the last contact pass; compared, never followed.
    const Rigidbody* rigidbody() const { return rigidbody_; }

    // Before every test and contact pass: in the world, posed and shaped as the collider is now,
    // or out of it when the collider does not take part. Moves only what changed.
    void Sync(btCollisionWorld& world);
    void Leave(btCollisionWorld& world);
    // Before a contact pass: the Rigidbody on the collider's object or above it, if any.
    // Colliders with one stay awake; two sleeping ones are never tested together.
    void SetRigidbody(const Rigidbody* rigidbody);
    // Before a contact pass, for mesh bodies in the world: contacts need the triangles, so the
    // box gives way to Bullet's triangle tree, built once per mesh (rays never need it).
    void UseTrianglesForContacts(btCollisionWorld& world);

    // Mesh bodies only: the nearest front face the segment crosses below maxFraction, as a
    // fraction of the segment, and its outward world normal. Back faces are passed through, as
    // the other shapes are from inside.
    bool RayTriangles(const btVector3& from, const btVector3& to, btScalar maxFraction,
                      btScalar& fraction, btVector3& normal) const;

    static ColliderBody& Of(const btCollisionObject& object) {
        return *static_cast<ColliderBody*>(object.getUserPointer());
    }

  private:
    enum class Kind { Box, Sphere, Capsule, Mesh };

    struct Pose {
        glm::vec3 position{0, 0, 0};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1, 1, 1};
        bool operator==(const Pose&) const = default;
    };
    // What the shape is built from; it is rebuilt only when one of these changes.
    struct ShapeKey {
        glm::vec3 dims{0, 0, 0};    // half extents; radius in x (and half height in y)
        glm::vec3 offset{0, 0, 0};  // the shape's centre in the object's scaled space
        int axis = 1;
        bool operator==(const ShapeKey&) const = default;
    };

    static Kind KindOf(const Collider& collider);
    static Pose WorldPose(const GameObject& object);
    // False when the collider has nothing to take part with (a bad field, an empty mesh).
    bool MakeKey(const glm::vec3& scale, ShapeKey& key);
    bool ShapeKeyOfKind(const glm::vec3& scale, ShapeKey& key);
    bool BoxKey(const glm::vec3& scale, ShapeKey& key);
    bool SphereKey(const glm::vec3& scale, ShapeKey& key);
    bool CapsuleKey(const glm::vec3& scale, ShapeKey& key);
    bool MeshKey(const glm::vec3& scale, ShapeKey& key);
    void AdoptMesh();
    void Rebuild(btCollisionWorld& world, const ShapeKey& key);
    void SetShape(btCollisionWorld& world, btCollisionShape& shape);
    void Place();
    void Join(btCollisionWorld& world, int layer);
    // Logs a problem once, until it changes.
    void Warn(std::string warning);

    Collider& collider_;
    std::uint32_t id_;
    Kind kind_;
    btCollisionObject object_;
    std::unique_ptr<btCollisionShape> shape_;
    ShapeKey key_;
    Pose pose_;
    int layer_ = -1;
    bool inWorld_ = false;
    const Rigidbody* rigidbody_ = nullptr;
    std::string lastWarning_;

    // Mesh colliders: the triangles rays test, held so they outlive the world's use of them.
    std::shared_ptr<const Mesh> mesh_;
    bool meshUsable_ = false;
    glm::vec3 meshMin_{0, 0, 0};
    glm::vec3 meshMax_{0, 0, 0};
    // The contact pass's triangle tree, pointing into the mesh it holds.
    std::shared_ptr<const Mesh> treeMesh_;
    std::unique_ptr<btTriangleIndexVertexArray> treeTriangles_;
    std::unique_ptr<btBvhTriangleMeshShape> tree_;
    bool usingTree_ = false;
};

}  // namespace longshot
