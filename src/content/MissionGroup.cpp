#include "content/MissionGroup.h"

#include "platform/json/JsonNode.h"
#include "platform/json/RecordFromJson.h"

namespace longshot {

MissionGroup MissionGroup::FromJson(const JsonNode& object) {
    auto group = RecordFromJson<MissionGroup>(object);
    const JsonNode missions = object["Missions"];
    for (std::size_t i = 0; i < missions.Count(); ++i) {
        group.Missions.push_back(Mission::FromJson(missions[i]));
    }
    return group;
}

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
