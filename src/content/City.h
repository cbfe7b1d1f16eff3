#pragma once

#include <string>
#include <vector>

#include "content/MissionGroup.h"
#include "platform/reflect/FieldTable.h"

namespace longshot {

class JsonNode;

// A city of the mission catalogue. Its Name also names its map template ("Maps/" + Name).
struct City {
    std::string Name;
    // Position in the catalogue, counting from 0.
    int Id = 0;
    std::vector<MissionGroup> MissionGroups;

    // From one city object of the catalogue, with its "MissionGroups" in order. An entry that
    // is not an object still takes its place, as an empty record, so positions stay those of
    // the file.
    static City FromJson(const JsonNode& object);

    static const FieldTable& Fields();
};

}  // namespace longshot
