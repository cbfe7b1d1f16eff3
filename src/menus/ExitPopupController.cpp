/*
 * Carries the two answers of the exit popup to the engine: one asks the platform's quit service to
 * end the game, the other destroys the popup's own object.
 */
#include "menus/ExitPopupController.h"

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/services/PlatformServices.h"

namespace longshot {

void ExitPopupController::YesExit() {
    log().Info("The player chose to leave the game");
    // Only a request is made; this method does not destroy the popup itself.
    engine().services().quit().Request();
}

void ExitPopupController::DisposePopup() {
    engine().Destroy(gameObject());
}

const OperationTable& ExitPopupController::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&ExitPopupController::YesExit>("YesExit"),
        MakeOperation<&ExitPopupController::DisposePopup>("DisposePopup"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
