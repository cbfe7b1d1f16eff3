#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/event/Event.h"

namespace longshot {

class Engine;

// Progress of a scene load running in the background.
class AsyncSceneLoad {
  public:
    explicit AsyncSceneLoad(std::string scene) : scene_(std::move(scene)) {}
    const std::string& sceneName() const { return scene_; }
    bool isDone() const { return done_; }
    // 0 when asked, 0.9 once ready to switch, 1 when the new scene is in place.
    float progress() const { return progress_; }

  private:
    friend class SceneLoader;
    std::string scene_;
    bool done_ = false;
    float progress_ = 0;
};

// Scenes by name. A scene is a function that builds its objects into the engine. A load "at
// once" switches at the end of the current frame; a background load switches at the end of the
// next frame, at the earliest. Switching destroys every object not marked to survive.
// A newer request replaces a pending one, whose handle then never completes.
class SceneLoader {
  public:
    using Builder = std::function<void(Engine&)>;

    explicit SceneLoader(Engine& engine) : engine_(engine) {}

    void Register(std::string name, Builder builder);
    // A scene made from an object template: loading it instantiates every object of the file.
    void RegisterTemplate(std::string name, std::string templatePath);
    bool Has(std::string_view name) const;
    // False (with a log line) for a scene nobody registered; nothing changes then.
    bool LoadScene(std::string_view name);
    std::shared_ptr<const AsyncSceneLoad> LoadSceneAsync(std::string_view name);
    // Switches right now; for boot and tests, outside a frame.
    bool LoadImmediately(std::string_view name);

    const std::string& activeScene() const { return active_; }
    bool loadPending() const { return pending_ != nullptr; }

    // Raised once the new scene's objects exist, with its name.
    Event<const std::string&> sceneLoaded;

    // Called by the engine at the end of each frame.
    void EndOfFrame();

  private:
    struct Pending {
        std::string scene;
        std::shared_ptr<AsyncSceneLoad> handle;  // null for loads at once
        bool readyNextFrame = false;
    };
    bool Switch(const std::string& name);

    Engine& engine_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::string active_;
    std::unique_ptr<Pending> pending_;
};

}  // namespace longshot
