/*
 * Builds the sphere's field table once, on first use, chaining the shared Collider fields behind
 * `radius`.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/reflect/FieldTable.h"

namespace longshot {

const FieldTable& SphereCollider::Fields() {
    static constexpr Field fields[] = {
        MakeField<&SphereCollider::radius>("radius"),
    };
    static const FieldTable table{fields, &Collider::Fields};
    return table;
}

}  // namespace longshot
