/*
 * Publishes the start number and the next scene by name, through one table built on the first
 * call.
 */
#include "menus/CountdownSettings.h"

#include "platform/reflect/FieldTable.h"

namespace longshot {

const FieldTable& CountdownSettings::Fields() {
    static constexpr Field fields[] = {
        MakeField<&CountdownSettings::from>("from"),
        MakeField<&CountdownSettings::nextScene>("nextScene"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
