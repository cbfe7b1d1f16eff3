#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/json/JsonNode.h"
#include "platform/reflect/FieldTable.h"

namespace longshot {

// Fills a record from one JSON object by matching member names to field names (or to a field's
// JSON path). Absent members keep the field's default and members without a field are ignored.
// Numbers and flags may be quoted; an enumeration takes its integer value, or its name where it
// has names; vectors and colours come from arrays of numbers; nested records from nested
// objects; lists of records from arrays
// of objects, replacing the list, each element in its place (one that is not an object as a
// default record). Other lists, maps and references are not filled.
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

// Fills one record per element of a JSON array, in order, each where `append` makes room for
// it; problems name the element ("[2].Id: ..."). A node that is not an array fills nothing and
// adds one line.
void FillRecordsFromJson(const FieldTable& table, const JsonNode& array,
                         const std::function<void*()>& append,
                         std::vector<std::string>* problems = nullptr);

template <typename T>
std::vector<T> RecordsFromJson(const JsonNode& array,
                               std::vector<std::string>* problems = nullptr) {
    std::vector<T> records;
    records.reserve(array.Count());
    FillRecordsFromJson(
        T::Fields(), array, [&records]() -> void* { return &records.emplace_back(); }, problems);
    return records;
}

}  // namespace longshot
