#pragma once

#include <string_view>

namespace longshot {

class SceneLoader;

inline constexpr std::string_view kSplashScene = "Splash";
inline constexpr std::string_view kMainMenuScene = "MainMenu";

// The scenes the game boots into, built in code until scenes are loaded from data. The game
// starts in the splash scene.
void RegisterFirstScenes(SceneLoader& scenes);

}  // namespace longshot
