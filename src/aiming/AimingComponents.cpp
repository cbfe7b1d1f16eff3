#include "aiming/AimingComponents.h"

#include "aiming/CreateBullet.h"
#include "aiming/PlayerAnimations.h"
#include "aiming/PlayerLook.h"
#include "aiming/PlayerLookLimit.h"
#include "aiming/ScopeHandler.h"
#include "aiming/ShootBullet.h"
#include "platform/scene/ComponentRegistry.h"

namespace longshot {

void RegisterAimingComponents(ComponentRegistry& registry) {
    registry.Register<PlayerLookLimit>();
    registry.Register<PlayerLook>();
    registry.Register<PlayerAnimations>();
    registry.Register<CreateBullet>();
    registry.Register<ScopeHandler>();
    registry.Register<ShootBullet>();
}

}  // namespace longshot
