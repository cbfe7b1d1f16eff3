#include "menus/MenusComponents.h"

#include "menus/DamageAlertPopupScript.h"
#include "menus/MainMenuScreen.h"
#include "menus/MapController.h"
#include "menus/MissionScreenController.h"
#include "menus/SplashCountdown.h"
#include "platform/scene/ComponentRegistry.h"

namespace longshot {

void RegisterMenusComponents(ComponentRegistry& registry) {
    registry.Register<SplashCountdown>();
    registry.Register<MainMenuScreen>();
    registry.Register<MissionScreenController>();
    registry.Register<MapController>();
    registry.Register<DamageAlertPopupScript>();
}

}  // namespace longshot
