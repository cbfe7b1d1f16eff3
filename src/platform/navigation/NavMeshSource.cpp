/*
 * Publishes a source's box and ground flag by name; NavMeshSurface reads them once, when it wakes
 * and gathers its sources.
 */
#include "platform/navigation/NavMeshSource.h"

#include "platform/reflect/FieldTable.h"

namespace longshot {

const FieldTable& NavMeshSource::Fields() {
    static constexpr Field fields[] = {
        MakeField<&NavMeshSource::walkable>("walkable"),
        MakeField<&NavMeshSource::size>("size"),
        MakeField<&NavMeshSource::center>("center"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
