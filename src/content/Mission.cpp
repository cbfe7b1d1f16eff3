/*
 * Maps a mission's members to the keys they are stored under, the two rewards by a dotted path
 * into the nested "Rewards" object.
 */
#include "content/Mission.h"

namespace longshot {

const FieldTable& Mission::Fields() {
    static constexpr Field fields[] = {
        MakeField<&Mission::Name>("Name"),
        MakeField<&Mission::Description>("Description"),
        MakeField<&Mission::Goal>("Goal"),
        MakeField<&Mission::FailMessage>("FailMessage"),
        MakeField<&Mission::SuccessMessage>("SuccessMessage"),
        MakeField<&Mission::EnergyConsume>("EnergyConsume"),
        MakeField<&Mission::Id>("Id"),
        MakeField<&Mission::Health>("Health"),
        MakeField<&Mission::Completed>("Completed"),
        StoredAt(MakeField<&Mission::FirstReward>("FirstReward"), "Rewards.First"),
        StoredAt(MakeField<&Mission::ReplayReward>("ReplayReward"), "Rewards.Replay"),
    };
    // Built on the first call and kept, so later calls hand out the same table.
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
