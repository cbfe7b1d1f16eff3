/*
 * Lists the four look limits by name in a field table that is built on first use and then shared
 * by all instances.
 */
#include "aiming/PlayerLookLimit.h"

#include "platform/reflect/FieldTable.h"

namespace longshot {

const FieldTable& PlayerLookLimit::Fields() {
    static constexpr Field fields[] = {
        MakeField<&PlayerLookLimit::left>("left"),
        MakeField<&PlayerLookLimit::right>("right"),
        MakeField<&PlayerLookLimit::up>("up"),
        MakeField<&PlayerLookLimit::down>("down"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
