/*
 * Hands the scene loader to four registration functions, three from the menus and one from the
 * mission folder.
 */
#include "app/AllScenes.h"

#include "menus/FrontScenes.h"
#include "menus/MissionScreenScenes.h"
#include "menus/WeaponScreenScenes.h"
#include "mission/MissionScenes.h"

namespace longshot {

void RegisterAllScenes(SceneLoader& scenes) {
    RegisterFrontScenes(scenes);
    RegisterMissionScenes(scenes);
    RegisterWeaponScreenScenes(scenes);
    RegisterMissionScreenScenes(scenes);
}

}  // namespace longshot
