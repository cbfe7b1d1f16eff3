#pragma once

#include <string>
#include <vector>

#include "platform/json/JsonNode.h"
#include "platform/reflect/FieldTable.h"

namespace longshot {

// Fills a record from one JSON object by matching member names to field names. Absent members
// keep the field's default and members without a field are ignored. Numbers and flags may be
// quoted; an enumeration takes its integer value; vectors and colours come from arrays of
// numbers; nested records from nested objects. Lists, maps and references are not filled.
// A member whose value does not fit keeps the default and adds a line to problems naming the
// field and the value; a node that is not an object fills nothing and adds one line.
void FillRecordFromJson(const FieldTable& table, void* record, const JsonNode& object,
                        std::vector<std::string>* problems = nullptr);

template <typename T>
T RecordFromJson(const JsonNode& object, std::vector<std::string>* problems = nullptr) {
    T record{};
    FillRecordFromJson(T::Fields(), &record, object, problems);
    return record;
}

}  // namespace longshot
