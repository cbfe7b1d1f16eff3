#pragma once

#include <cstdint>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/physics/ColliderBody.h"

namespace longshot {

// A mesh collider the broadphase put on the ray, with how many other hits came before it.
struct MeshCandidate {
    const ColliderBody* body;
    int hitsBefore;
};

// Bullet's all-hits or closest-hit ray callback, on the layers of a mask. Mesh colliders are
// set aside as the broadphase meets them, so their triangles are tested by our own loop in the
// same order (Bullet would only see their boxes).
template <typename Base>
class LayerRayCallback : public Base {
  public:
    LayerRayCallback(const btVector3& from, const btVector3& to, std::uint32_t layerMask)
        : Base(from, to) {
        this->m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
        this->m_collisionFilterMask = static_cast<int>(layerMask);
    }

    // For every object whose bounds the ray crosses, in the order the broadphase finds them.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!Base::needsCollision(proxy)) {
            return false;
        }
        const auto& body =
            ColliderBody::Of(*static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (body.isMesh()) {
            meshes_.push_back({&body, HitsSoFar()});
            return false;
        }
        return true;
    }

    const std::vector<MeshCandidate>& meshes() const { return meshes_; }

  private:
    int HitsSoFar() const {
        if constexpr (requires { this->m_collisionObjects.size(); }) {
            return this->m_collisionObjects.size();
        } else {
            return 0;
        }
    }

    mutable std::vector<MeshCandidate> meshes_;
};

}  // namespace longshot
