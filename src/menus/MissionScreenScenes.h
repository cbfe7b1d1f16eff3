#pragma once

#include <string_view>

namespace longshot {

class SceneLoader;

inline constexpr std::string_view kMissionScreenScene = "MissionScreen";
inline constexpr std::string_view kMissionScreenTemplate = "Scenes/MissionScreen";

// The mission screen, made from its scene file.
void RegisterMissionScreenScenes(SceneLoader& scenes);

}  // namespace longshot
