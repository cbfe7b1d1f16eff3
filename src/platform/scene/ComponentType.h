#pragma once

#include <string_view>

#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"

namespace longshot {

// What the engine knows of a component class: its name and its field and operation tables.
struct ComponentType {
    std::string_view name;
    const FieldTable* fields;
    const OperationTable* operations;
};

const FieldTable& EmptyFieldTable();
const OperationTable& EmptyOperationTable();

// Every component class declares `static constexpr std::string_view kTypeName`; it may declare
// `static const FieldTable& Fields()` and `static const OperationTable& Operations()`.
template <typename T>
const ComponentType& ComponentTypeOf() {
    static const ComponentType type = [] {
        const FieldTable* fields = &EmptyFieldTable();
        const OperationTable* operations = &EmptyOperationTable();
        if constexpr (requires { T::Fields(); }) {
            fields = &T::Fields();
        }
        if constexpr (requires { T::Operations(); }) {
            operations = &T::Operations();
        }
        return ComponentType{T::kTypeName, fields, operations};
    }();
    return type;
}

}  // namespace longshot
