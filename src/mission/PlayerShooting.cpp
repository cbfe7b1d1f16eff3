#include "mission/PlayerShooting.h"

#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/ComponentType.h"

namespace longshot {

// Interface only for now; the shot comes on its own branch.
void PlayerShooting::Awake() {}
void PlayerShooting::Start() {}
void PlayerShooting::Update() {}
void PlayerShooting::Shoot() {}
void PlayerShooting::SetBulletCount(int count) {
    bulletCount = count;
}
void PlayerShooting::AddBullet() {}
void PlayerShooting::DecreaseBullet() {}

const FieldTable& PlayerShooting::Fields() {
    static constexpr Field fields[] = {
        MakeField<&PlayerShooting::obj>("obj"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& PlayerShooting::Operations() {
    return EmptyOperationTable();
}

}  // namespace longshot
