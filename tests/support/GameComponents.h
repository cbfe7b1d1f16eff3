#pragma once

#include "ads/AdsComponents.h"
#include "content/ContentComponents.h"
#include "core/CoreComponents.h"
#include "economy/EconomyComponents.h"
#include "menus/MenusComponents.h"
#include "platform/PlatformComponents.h"

namespace longshot::testing {

// What the executable registers, for suites that link the game without the executable.
inline void RegisterGameComponents(ComponentRegistry& registry) {
    RegisterPlatformComponents(registry);
    RegisterCoreComponents(registry);
    RegisterEconomyComponents(registry);
    RegisterContentComponents(registry);
    RegisterAdsComponents(registry);
    RegisterMenusComponents(registry);
}

}  // namespace longshot::testing
