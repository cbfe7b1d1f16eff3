/*
 * Publishes the trigger's one distance setting by name, through a table built on first use.
 */
#include "platform/render/OutlineTrigger.h"

#include "platform/reflect/FieldTable.h"

namespace longshot {

const FieldTable& OutlineTrigger::Fields() {
    static constexpr Field fields[] = {
        MakeField<&OutlineTrigger::showWithin>("showWithin"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
