/*
 * Registers menu component classes with the component registry, one call per class. Each class
 * appears twice, by its include and by its Register call, so a new component needs both.
 */
#include "menus/MenusComponents.h"

#include "menus/DailyRewardController.h"
#include "menus/DamageAlertPopupScript.h"
#include "menus/EnergyBuyPopupController.h"
#include "menus/ExchangePopup.h"
#include "menus/ExitPopupController.h"
#include "menus/Loading.h"
#include "menus/MainMenuController.h"
#include "menus/MapController.h"
#include "menus/MissionScreenController.h"
#include "menus/SettingsPopupController.h"
#include "menus/SplashController.h"
#include "menus/StorePopupController.h"
#include "menus/TimedRewardWindow.h"
#include "menus/TopBarController.h"
#include "menus/UpgradeMenuControler.h"
#include "menus/WeaponListController.h"
#include "menus/WeaponStatHudController.h"
#include "menus/WeaponsScreenController.h"
#include "platform/scene/ComponentRegistry.h"

namespace longshot {

// MainMenuScreen and SplashCountdown are not in this list; FirstScene.cpp adds them with
// AddComponent, where the type is known at compile time.
void RegisterMenusComponents(ComponentRegistry& registry) {
    registry.Register<TopBarController>();
    registry.Register<EnergyBuyPopupController>();
    registry.Register<StorePopupController>();
    registry.Register<ExchangePopup>();
    registry.Register<SettingsPopupController>();
    registry.Register<TimedRewardWindow>();
    registry.Register<DailyRewardController>();
    registry.Register<WeaponsScreenController>();
    registry.Register<WeaponListController>();
    registry.Register<WeaponStatHudController>();
    // Spelled with a single l, as in the name of its header.
    registry.Register<UpgradeMenuControler>();
    registry.Register<MissionScreenController>();
    registry.Register<MapController>();
    registry.Register<DamageAlertPopupScript>();
    registry.Register<SplashController>();
    registry.Register<MainMenuController>();
    registry.Register<ExitPopupController>();
    registry.Register<Loading>();
}

}  // namespace longshot
