/*
 * Publishes what a mesh renderer draws as named fields, and the shape names as text.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/reflect/FieldTable.h"

namespace longshot {

// The names follow the order of the enumerators, Box at 0 to Plane at 3.
std::span<const std::string_view> EnumNames(PrimitiveShape) {
    static constexpr std::string_view names[] = {"Box", "Sphere", "Capsule", "Plane"};
    return names;
}

const FieldTable& MeshRenderer::Fields() {
    static constexpr Field fields[] = {
        MakeField<&MeshRenderer::shape>("shape"),
        MakeField<&MeshRenderer::size>("size"),
        MakeField<&MeshRenderer::center>("center"),
        MakeField<&MeshRenderer::material>("material"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
