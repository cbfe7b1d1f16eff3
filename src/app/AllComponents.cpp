/*
 * Fills one registry with the component classes of eight folders by calling each folder's own
 * function; a new component belongs in its folder's list, and only a new folder needs a line here.
 */
#include "app/AllComponents.h"

#include "ads/AdsComponents.h"
#include "aiming/AimingComponents.h"
#include "content/ContentComponents.h"
#include "core/CoreComponents.h"
#include "economy/EconomyComponents.h"
#include "menus/MenusComponents.h"
#include "mission/MissionComponents.h"
#include "platform/PlatformComponents.h"

namespace longshot {

void RegisterAllComponents(ComponentRegistry& registry) {
    RegisterPlatformComponents(registry);
    RegisterCoreComponents(registry);
    RegisterEconomyComponents(registry);
    RegisterContentComponents(registry);
    RegisterAdsComponents(registry);
    RegisterMissionComponents(registry);
    RegisterAimingComponents(registry);
    RegisterMenusComponents(registry);
}

}  // namespace longshot
