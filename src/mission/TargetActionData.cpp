/*
 * Publishes a route step's three settings by name, through a table built on the first call and
 * shared by later ones.
 */
#include "mission/TargetActionData.h"

#include "platform/reflect/FieldTable.h"

namespace longshot {

const FieldTable& TargetActionData::Fields() {
    static constexpr Field fields[] = {
        MakeField<&TargetActionData::Time>("Time"),
        MakeField<&TargetActionData::Type>("Type"),
        MakeField<&TargetActionData::CanDie>("CanDie"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
