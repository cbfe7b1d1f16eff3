#pragma once

#include <string>
#include <vector>

#include "content/MissionGroup.h"
#include "platform/reflect/FieldTable.h"

namespace longshot {

// A city of the mission catalogue. Its Name also names its map template ("Maps/" + Name).
struct City {
    std::string Name;
    // Position in the catalogue, counting from 0.
    int Id = 0;
    // In file order; an entry that is not an object takes its place as an empty record, so
    // positions stay those of the file.
    std::vector<MissionGroup> MissionGroups;

    static const FieldTable& Fields();
};

}  // namespace longshot
