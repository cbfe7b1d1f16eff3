#pragma once

#include <string_view>

namespace longshot {

class SceneLoader;

inline constexpr std::string_view kWeaponScreenScene = "WeaponScreen";
inline constexpr std::string_view kWeaponScreenTemplate = "Scenes/WeaponScreen";

// The weapons screen, made from its packaged scene.
void RegisterWeaponScreenScenes(SceneLoader& scenes);

}  // namespace longshot
