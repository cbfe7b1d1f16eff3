#include "aiming/CreateBullet.h"

#include "platform/scene/ComponentType.h"

namespace longshot {

// Interface only for now; the behaviour comes on its own branch.
void CreateBullet::Start() {}
void CreateBullet::Update() {}
void CreateBullet::FireBullet(glm::vec3, glm::vec3, glm::quat) {}

const FieldTable& CreateBullet::Fields() {
    return EmptyFieldTable();
}

const OperationTable& CreateBullet::Operations() {
    return EmptyOperationTable();
}

}  // namespace longshot
