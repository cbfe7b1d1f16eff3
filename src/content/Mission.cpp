#include "content/Mission.h"

#include "platform/json/JsonNode.h"
#include "platform/json/RecordFromJson.h"

namespace longshot {

Mission Mission::FromJson(const JsonNode& object) {
    auto mission = RecordFromJson<Mission>(object);
    // Members named like the reward fields have no say: the catalogue's rewards live here.
    const JsonNode rewards = object["Rewards"];
    mission.FirstReward = RecordFromJson<RewardVO>(rewards["First"]);
    mission.ReplayReward = RecordFromJson<RewardVO>(rewards["Replay"]);
    return mission;
}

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
        MakeField<&Mission::FirstReward>("FirstReward"),
        MakeField<&Mission::ReplayReward>("ReplayReward"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
