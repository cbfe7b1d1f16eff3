#include "menus/MenusComponents.h"

#include "menus/MainMenuScreen.h"
#include "menus/SplashCountdown.h"
#include "menus/UpgradeMenuControler.h"
#include "menus/WeaponListController.h"
#include "menus/WeaponStatHudController.h"
#include "menus/WeaponsScreenController.h"
#include "platform/scene/ComponentRegistry.h"

namespace longshot {

void RegisterMenusComponents(ComponentRegistry& registry) {
    registry.Register<SplashCountdown>();
    registry.Register<MainMenuScreen>();
    registry.Register<WeaponsScreenController>();
    registry.Register<WeaponListController>();
    registry.Register<WeaponStatHudController>();
    registry.Register<UpgradeMenuControler>();
}

}  // namespace longshot
