#include "content/City.h"

#include "platform/json/JsonNode.h"
#include "platform/json/RecordFromJson.h"

namespace longshot {

City City::FromJson(const JsonNode& object) {
    auto city = RecordFromJson<City>(object);
    const JsonNode groups = object["MissionGroups"];
    for (std::size_t i = 0; i < groups.Count(); ++i) {
        city.MissionGroups.push_back(MissionGroup::FromJson(groups[i]));
    }
    return city;
}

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
