/*
 * Registers the aiming components, so that scenes and templates can create them by type name.
 */
#include "aiming/AimingComponents.h"

#include "aiming/BulletInit.h"
#include "aiming/CreateBullet.h"
#include "aiming/PlayerAnimations.h"
#include "aiming/PlayerLook.h"
#include "aiming/PlayerLookLimit.h"
#include "aiming/ReloadHandler.h"
#include "aiming/ScopeHandler.h"
#include "aiming/ScopeZoom.h"
#include "aiming/ShootBullet.h"
#include "aiming/TargetCamScript.h"
#include "aiming/WeaponStability.h"
#include "platform/scene/ComponentRegistry.h"

namespace longshot {

// A new aiming component needs its header above and a Register line here; without the line the
// registry does not know its name. Each type is registered once.
void RegisterAimingComponents(ComponentRegistry& registry) {
    registry.Register<PlayerLookLimit>();
    registry.Register<PlayerLook>();
    registry.Register<WeaponStability>();
    registry.Register<PlayerAnimations>();
    registry.Register<ReloadHandler>();
    registry.Register<ScopeZoom>();
    registry.Register<CreateBullet>();
    registry.Register<BulletInit>();
    registry.Register<TargetCamScript>();
    registry.Register<ScopeHandler>();
    registry.Register<ShootBullet>();
}

}  // namespace longshot
