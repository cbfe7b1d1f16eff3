#pragma once

#include <string_view>

#include "platform/event/EventTable.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"

namespace longshot {

// What the engine knows of a component class: its name and its field, operation and event
// tables.
struct ComponentType {
    std::string_view name;
    const FieldTable* fields;
    const OperationTable* operations;
    const EventTable* events;
};

const FieldTable& EmptyFieldTable();
const OperationTable& EmptyOperationTable();
const EventTable& EmptyEventTable();

// Every component class declares `static constexpr std::string_view kTypeName`; it may declare
// `static const FieldTable& Fields()`, `static const OperationTable& Operations()` and
// `static const EventTable& Events()`.
template <typename T>
const ComponentType& ComponentTypeOf() {
    static const ComponentType type = [] {
        const FieldTable* fields = &EmptyFieldTable();
        const OperationTable* operations = &EmptyOperationTable();
        const EventTable* events = &EmptyEventTable();
        if constexpr (requires { T::Fields(); }) {
            fields = &T::Fields();
        }
        if constexpr (requires { T::Operations(); }) {
            operations = &T::Operations();
        }
        if constexpr (requires { T::Events(); }) {
            events = &T::Events();
        }
        return ComponentType{T::kTypeName, fields, operations, events};
    }();
    return type;
}

}  // namespace longshot
