#pragma once

#include <string_view>

namespace longshot {

class SceneLoader;

inline constexpr std::string_view kMissionScene = "MainScene1";
// The name a restart loads: the same scene again.
inline constexpr std::string_view kReplayScene = "PlayScene";
inline constexpr std::string_view kMissionSceneTemplate = "Scenes/MainScene1";

// The sniper mission's scene under both of its names.
void RegisterMissionScenes(SceneLoader& scenes);

}  // namespace longshot
