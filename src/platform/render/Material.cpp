/*
 * Publishes a material's name and colour by field name, through one table built on first use.
 */
#include "platform/render/Material.h"

#include "platform/reflect/FieldTable.h"

namespace longshot {

const FieldTable& Material::Fields() {
    static constexpr Field fields[] = {
        MakeField<&Material::Name>("Name"),
        MakeField<&Material::Color>("Color"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
