#pragma once

namespace longshot {

class SceneLoader;

// Every scene the game can load by name: each folder's own.
void RegisterAllScenes(SceneLoader& scenes);

}  // namespace longshot
