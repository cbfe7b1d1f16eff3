#include "menus/MenusComponents.h"

#include "menus/ExitPopupController.h"
#include "menus/Loading.h"
#include "menus/MainMenuController.h"
#include "menus/SplashController.h"
#include "platform/scene/ComponentRegistry.h"

namespace longshot {

void RegisterMenusComponents(ComponentRegistry& registry) {
    registry.Register<SplashController>();
    registry.Register<MainMenuController>();
    registry.Register<ExitPopupController>();
    registry.Register<Loading>();
}

}  // namespace longshot
