/*
 * Waits kSeconds and then loads the main menu, with no input involved.
 */
#include "menus/SplashController.h"

#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"

namespace longshot {

void SplashController::Start() {
    // The method is given by name, the same one Operations lists; keep the two strings equal.
    Invoke("OpenMainMenu", kSeconds);
}

void SplashController::OpenMainMenu() {
    engine().scenes().LoadScene(kNextScene);
}

const OperationTable& SplashController::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&SplashController::OpenMainMenu>("OpenMainMenu"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
