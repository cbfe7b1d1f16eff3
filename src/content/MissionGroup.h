#pragma once

#include <string>
#include <vector>

#include "content/Mission.h"
#include "platform/reflect/FieldTable.h"

namespace longshot {

// A group of missions inside a city; the city map selects it by Id.
struct MissionGroup {
    std::string Name;
    // Distinct within its city.
    int Id = 0;
    // From the catalogue only: never changed at run time, never saved.
    bool Completed = false;
    bool ShowTarget = false;
    // In file order; an entry that is not an object takes its place as an empty record.
    std::vector<Mission> Missions;

    static const FieldTable& Fields();
};

}  // namespace longshot
