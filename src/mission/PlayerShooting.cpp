#include "mission/PlayerShooting.h"

#include "platform/reflect/FieldTable.h"

namespace longshot {

const FieldTable& PlayerShooting::Fields() {
    static constexpr Field fields[] = {
        MakeField<&PlayerShooting::obj>("obj"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
