/*
 * Registers both mission scene names with one template, so a restart builds the same scene afresh.
 */
#include "mission/MissionScenes.h"

#include <string>

#include "platform/scene/SceneLoader.h"

namespace longshot {

void RegisterMissionScenes(SceneLoader& scenes) {
    for (std::string_view name : {kMissionScene, kReplayScene}) {
        scenes.RegisterTemplate(std::string(name), std::string(kMissionSceneTemplate));
    }
}

}  // namespace longshot
