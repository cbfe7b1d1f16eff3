/*
 * Makes the capsule's radius, height and direction reachable by name, in a table built on first
 * use that chains to Collider's.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/reflect/FieldTable.h"

namespace longshot {

const FieldTable& CapsuleCollider::Fields() {
    static constexpr Field fields[] = {
        MakeField<&CapsuleCollider::radius>("radius"),
        MakeField<&CapsuleCollider::height>("height"),
        MakeField<&CapsuleCollider::direction>("direction"),
    };
    static const FieldTable table{fields, &Collider::Fields};
    return table;
}

}  // namespace longshot
