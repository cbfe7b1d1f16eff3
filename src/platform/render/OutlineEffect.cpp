/*
 * Publishes the outline's colour and width by field name, through one table built on first use.
 */
#include "platform/render/OutlineEffect.h"

#include "platform/reflect/FieldTable.h"

namespace longshot {

const FieldTable& OutlineEffect::Fields() {
    static constexpr Field fields[] = {
        MakeField<&OutlineEffect::color>("color"),
        MakeField<&OutlineEffect::width>("width"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
