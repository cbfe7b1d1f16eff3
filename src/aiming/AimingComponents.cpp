#include "aiming/AimingComponents.h"

#include "aiming/PlayerLookLimit.h"
#include "platform/scene/ComponentRegistry.h"

namespace longshot {

void RegisterAimingComponents(ComponentRegistry& registry) {
    registry.Register<PlayerLookLimit>();
}

}  // namespace longshot
