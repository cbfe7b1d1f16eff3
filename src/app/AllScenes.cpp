#include "app/AllScenes.h"

#include "menus/FrontScenes.h"
#include "mission/MissionScenes.h"

namespace longshot {

void RegisterAllScenes(SceneLoader& scenes) {
    RegisterFrontScenes(scenes);
    RegisterMissionScenes(scenes);
}

}  // namespace longshot
