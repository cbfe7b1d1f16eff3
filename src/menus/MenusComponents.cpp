#include "menus/MenusComponents.h"

#include "menus/MainMenuScreen.h"
#include "menus/SplashCountdown.h"
#include "platform/scene/ComponentRegistry.h"

namespace longshot {

void RegisterMenusComponents(ComponentRegistry& registry) {
    registry.Register<SplashCountdown>();
    registry.Register<MainMenuScreen>();
}

}  // namespace longshot
