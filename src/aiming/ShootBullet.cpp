/*
 * Keeps a shared pointer to the newest instance and a shared flag, which each new instance resets.
 */
#include "aiming/ShootBullet.h"

#include "platform/reflect/FieldTable.h"

namespace longshot {

void ShootBullet::Awake() {
    ins = this;
    lastEnemy = false;
}

void ShootBullet::OnDestroy() {
    // Only the current owner clears the pointer, so a replaced instance leaves its successor's in
    // place.
    if (ins == this) {
        ins = nullptr;
    }
}

const FieldTable& ShootBullet::Fields() {
    static constexpr Field fields[] = {
        MakeProperty<&ShootBullet::LastEnemy, &ShootBullet::SetLastEnemy>("lastEnemy"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
