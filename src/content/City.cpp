/*
 * Names a city's members, its nested mission groups included, in one shared field table.
 */
#include "content/City.h"

namespace longshot {

const FieldTable& City::Fields() {
    static constexpr Field fields[] = {
        MakeField<&City::Name>("Name"),
        MakeField<&City::Id>("Id"),
        MakeField<&City::MissionGroups>("MissionGroups"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
