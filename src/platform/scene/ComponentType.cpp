/*
 * Supplies shared empty tables for component classes that declare none; being function-local
 * statics, they outlast the call, so ComponentType can keep their addresses.
 */
#include "platform/scene/ComponentType.h"

namespace longshot {

const FieldTable& EmptyFieldTable() {
    static const FieldTable table{{}};
    return table;
}

const OperationTable& EmptyOperationTable() {
    static const OperationTable table{{}};
    return table;
}

const EventTable& EmptyEventTable() {
    static const EventTable table{{}};
    return table;
}

}  // namespace longshot
