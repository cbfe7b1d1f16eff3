/*
 * Registers the weapons screen's template with the scene loader under the screen's scene name.
 */
#include "menus/WeaponScreenScenes.h"

#include <string>

#include "platform/scene/SceneLoader.h"

namespace longshot {

void RegisterWeaponScreenScenes(SceneLoader& scenes) {
    scenes.RegisterTemplate(std::string(kWeaponScreenScene), std::string(kWeaponScreenTemplate));
}

}  // namespace longshot
