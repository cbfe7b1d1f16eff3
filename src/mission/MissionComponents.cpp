#include "mission/MissionComponents.h"

#include "mission/BulletScript.h"
#include "mission/Citizen.h"
#include "mission/GameController.h"
#include "mission/GamePlay.h"
#include "mission/MeshColliderUpdate.h"
#include "mission/PlayScreenController.h"
#include "mission/PlayerShooting.h"
#include "mission/TargetActionData.h"
#include "mission/TargetScript.h"
#include "platform/scene/ComponentRegistry.h"

namespace longshot {

void RegisterMissionComponents(ComponentRegistry& registry) {
    registry.Register<GameController>();
    registry.Register<TargetScript>();
    registry.Register<TargetActionData>();
    registry.Register<Citizen>();
    registry.Register<MeshColliderUpdate>();
    registry.Register<PlayScreenController>();
    registry.Register<PlayerShooting>();
    registry.Register<GamePlay>();
    registry.Register<BulletScript>();
}

}  // namespace longshot
