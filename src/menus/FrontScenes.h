#pragma once

#include <string_view>

namespace longshot {

class SceneLoader;

inline constexpr std::string_view kSplashScene = "Splash";
inline constexpr std::string_view kMainMenuScene = "MainMenu";
inline constexpr std::string_view kLoadingScene = "Loading";

// The splash (the scene the game starts in), the main menu and the loading screen, each made
// from its scene file under Scenes/.
void RegisterFrontScenes(SceneLoader& scenes);

}  // namespace longshot
