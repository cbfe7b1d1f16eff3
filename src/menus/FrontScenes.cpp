/*
 * Registers each front scene under its name with a template path, so Splash maps to Scenes/Splash.
 */
#include "menus/FrontScenes.h"

#include <string>

#include "platform/scene/SceneLoader.h"

namespace longshot {

void RegisterFrontScenes(SceneLoader& scenes) {
    for (std::string_view name : {kSplashScene, kMainMenuScene, kLoadingScene}) {
        scenes.RegisterTemplate(std::string(name), "Scenes/" + std::string(name));
    }
}

}  // namespace longshot
