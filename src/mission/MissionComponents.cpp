/*
 * Registers the mission's component types with the registry, so that scenes and templates can
 * create them by type name. It has to run before such a scene or template is built.
 * LevelTemplateCheck takes a function of this signature for its own engine.
 */
#include "mission/MissionComponents.h"

#include "mission/BeforeGameInfoHud.h"
#include "mission/BulletScript.h"
#include "mission/Citizen.h"
#include "mission/FailHud.h"
#include "mission/GameController.h"
#include "mission/GamePlay.h"
#include "mission/MeshColliderUpdate.h"
#include "mission/MissionPanels.h"
#include "mission/PlayScreenController.h"
#include "mission/PlayerShooting.h"
#include "mission/PopupGameplay.h"
#include "mission/SuccessHud.h"
#include "mission/TargetActionData.h"
#include "mission/TargetScript.h"
#include "platform/scene/ComponentRegistry.h"

namespace longshot {

void RegisterMissionComponents(ComponentRegistry& registry) {
    // A new mission component needs its header included above and a line here, as Register is
    // instantiated with the complete type.
    registry.Register<GameController>();
    registry.Register<TargetScript>();
    registry.Register<TargetActionData>();
    registry.Register<Citizen>();
    registry.Register<MeshColliderUpdate>();
    registry.Register<PlayScreenController>();
    registry.Register<PlayerShooting>();
    registry.Register<GamePlay>();
    registry.Register<BulletScript>();
    registry.Register<PopupGameplay>();
    registry.Register<BeforeGameInfoHud>();
    registry.Register<SuccessHud>();
    registry.Register<FailHud>();
    registry.Register<MissionPanels>();
}

}  // namespace longshot
