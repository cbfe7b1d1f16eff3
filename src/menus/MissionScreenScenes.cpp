/*
 * Registers the mission screen's template path under its scene name with the given loader.
 */
#include "menus/MissionScreenScenes.h"

#include <string>

#include "platform/scene/SceneLoader.h"

namespace longshot {

void RegisterMissionScreenScenes(SceneLoader& scenes) {
    scenes.RegisterTemplate(std::string(kMissionScreenScene), std::string(kMissionScreenTemplate));
}

}  // namespace longshot
