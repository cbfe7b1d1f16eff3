/*
 * Publishes a model and two cameras by name through a field table; the component does nothing with
 * them itself.
 */
#include "mission/BulletScript.h"

#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/render/Camera.h"

namespace longshot {

const FieldTable& BulletScript::Fields() {
    static constexpr Field fields[] = {
        MakeField<&BulletScript::bulletModel>("bulletModel"),
        MakeField<&BulletScript::bulletFollowCam>("bulletFollowCam"),
        MakeField<&BulletScript::bulletWeaponCam>("bulletWeaponCam"),
    };
    static const FieldTable table{fields};
    return table;
}

// Nothing here can be called by name, hence the shared empty table.
const OperationTable& BulletScript::Operations() {
    return EmptyOperationTable();
}

}  // namespace longshot
