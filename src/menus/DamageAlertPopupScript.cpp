/*
 * Gives the popup two actions, published by name through Operations: one starts an asynchronous
 * load of the weapons scene and does not itself destroy the popup, the other destroys the popup's
 * object.
 */
#include "menus/DamageAlertPopupScript.h"

#include "platform/reflect/Operation.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"

namespace longshot {

void DamageAlertPopupScript::GoToArsenal() {
    engine().scenes().LoadSceneAsync(kWeaponScene);
}

void DamageAlertPopupScript::DisposePopup() {
    engine().Destroy(gameObject());
}

const OperationTable& DamageAlertPopupScript::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&DamageAlertPopupScript::GoToArsenal>("GoToArsenal"),
        MakeOperation<&DamageAlertPopupScript::DisposePopup>("DisposePopup"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
