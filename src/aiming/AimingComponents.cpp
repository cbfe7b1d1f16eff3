#include "aiming/AimingComponents.h"

#include "aiming/BulletInit.h"
#include "aiming/CreateBullet.h"
#include "aiming/PlayerAnimations.h"
#include "aiming/PlayerLook.h"
#include "aiming/PlayerLookLimit.h"
#include "aiming/TargetCamScript.h"
#include "platform/scene/ComponentRegistry.h"

namespace longshot {

void RegisterAimingComponents(ComponentRegistry& registry) {
    registry.Register<PlayerLookLimit>();
    registry.Register<PlayerLook>();
    registry.Register<PlayerAnimations>();
    registry.Register<CreateBullet>();
    registry.Register<BulletInit>();
    registry.Register<TargetCamScript>();
}

}  // namespace longshot
