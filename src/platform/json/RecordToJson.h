#pragma once

#include <vector>

#include "platform/json/JsonNode.h"
#include "platform/reflect/FieldTable.h"

namespace longshot {

// Writes a record as one JSON object through its field table, the reverse of
// FillRecordFromJson: the fields it fills, in table order (base fields first), each under its
// name or JSON path. Read-only fields, maps, references and lists of plain values are left out.
// Numbers and flags come out as the JSON writer spells them; enumerations as their integer.
JsonNode WriteRecordToJson(const FieldTable& table, const void* record);

template <typename T>
JsonNode RecordToJson(const T& record) {
    return WriteRecordToJson(T::Fields(), &record);
}

// A JSON array of the records, in order.
template <typename T>
JsonNode RecordsToJson(const std::vector<T>& records) {
    JsonNode array = JsonNode::MakeArray();
    for (const T& record : records) {
        array.Add(RecordToJson(record));
    }
    return array;
}

}  // namespace longshot
