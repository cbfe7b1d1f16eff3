#pragma once

#include <string>
#include <vector>

#include "content/Mission.h"
#include "platform/reflect/FieldTable.h"

namespace longshot {

class JsonNode;

// A group of missions inside a city; the city map selects it by Id.
struct MissionGroup {
    std::string Name;
    // Distinct within its city.
    int Id = 0;
    // From the catalogue only: never changed at run time, never saved.
    bool Completed = false;
    bool ShowTarget = false;
    std::vector<Mission> Missions;

    // From one group object of the catalogue, with its "Missions" in order. An entry that is
    // not an object still takes its place, as an empty record, so positions stay those of the
    // file.
    static MissionGroup FromJson(const JsonNode& object);

    static const FieldTable& Fields();
};

}  // namespace longshot
