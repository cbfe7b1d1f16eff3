/*
 * Publishes the camera's own settings by name, through one table that is built on the first call
 * and shared by later ones.
 */
#include "platform/render/Camera.h"

#include "platform/reflect/FieldTable.h"

namespace longshot {

const FieldTable& Camera::Fields() {
    static constexpr Field fields[] = {
        MakeField<&Camera::fieldOfView>("fieldOfView"),
        MakeField<&Camera::nearClipPlane>("nearClipPlane"),
        MakeField<&Camera::farClipPlane>("farClipPlane"),
        MakeField<&Camera::depth>("depth"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
