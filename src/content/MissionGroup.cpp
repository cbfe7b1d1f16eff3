/*
 * Maps a mission group's members to their keys, the nested list of missions included, in one table
 * that is built on the first call.
 */
#include "content/MissionGroup.h"

namespace longshot {

const FieldTable& MissionGroup::Fields() {
    static constexpr Field fields[] = {
        MakeField<&MissionGroup::Name>("Name"),
        MakeField<&MissionGroup::Id>("Id"),
        MakeField<&MissionGroup::Completed>("Completed"),
        MakeField<&MissionGroup::ShowTarget>("ShowTarget"),
        MakeField<&MissionGroup::Missions>("Missions"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
