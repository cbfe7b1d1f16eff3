/*
 * Publishes the box's `size` through one table, built on first use, that chains to Collider's
 * fields.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/reflect/FieldTable.h"

namespace longshot {

const FieldTable& BoxCollider::Fields() {
    static constexpr Field fields[] = {
        MakeField<&BoxCollider::size>("size"),
    };
    static const FieldTable table{fields, &Collider::Fields};
    return table;
}

}  // namespace longshot
