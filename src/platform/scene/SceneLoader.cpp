/*
 * Keeps scene builders by name and swaps the active scene for another. The two deferred loads only
 * fill the single pending slot, which EndOfFrame later empties through Switch; LoadImmediately
 * clears the slot and calls Switch itself. The load methods check the name first, because Switch
 * finds the builder with at(), which throws for an unknown name.
 */
#include "platform/scene/SceneLoader.h"

#include "platform/scene/Engine.h"

namespace longshot {

void SceneLoader::Register(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

void SceneLoader::RegisterTemplate(std::string name, std::string templatePath) {
    Register(std::move(name), [path = std::move(templatePath)](Engine& engine) {
        // A broken scene file leaves the scene empty; the template loader has said why.
        engine.templates().Instantiate(path);
    });
}

bool SceneLoader::Has(std::string_view name) const {
    return builders_.contains(name);
}

bool SceneLoader::LoadScene(std::string_view name) {
    if (!Has(name)) {
        engine_.log().Error("Scene \"" + std::string(name) + "\" is not registered");
        return false;
    }
    pending_ = std::make_unique<Pending>(Pending{std::string(name), nullptr, true});
    return true;
}

std::shared_ptr<const AsyncSceneLoad> SceneLoader::LoadSceneAsync(std::string_view name) {
    auto handle = std::make_shared<AsyncSceneLoad>(std::string(name));
    if (!Has(name)) {
        engine_.log().Error("Scene \"" + std::string(name) + "\" is not registered");
        // The caller still gets a handle rather than null, but this one stays at progress 0 and
        // never completes.
        return handle;
    }
    pending_ = std::make_unique<Pending>(Pending{std::string(name), handle, false});
    return handle;
}

bool SceneLoader::LoadImmediately(std::string_view name) {
    if (!Has(name)) {
        engine_.log().Error("Scene \"" + std::string(name) + "\" is not registered");
        return false;
    }
    pending_.reset();
    return Switch(std::string(name));
}

void SceneLoader::EndOfFrame() {
    if (!pending_) {
        return;
    }
    if (!pending_->readyNextFrame) {
        // A background load needs one more frame before it can switch.
        pending_->readyNextFrame = true;
        pending_->handle->progress_ = 0.9f;
        return;
    }
    // Emptying the slot before the switch lets a builder or a sceneLoaded listener request another
    // load without that request being lost here.
    auto pending = std::move(pending_);
    Switch(pending->scene);
    // The handle completes only after Switch returns, so a builder or listener that looks at it
    // still sees 0.9 and not done.
    if (pending->handle) {
        pending->handle->progress_ = 1;
        pending->handle->done_ = true;
    }
}

bool SceneLoader::Switch(const std::string& name) {
    engine_.DestroyEverything(true);
    active_ = name;
    // Copy: the builder may register scenes.
    const Builder builder = builders_.at(name);
    builder(engine_);
    sceneLoaded.Raise(active_);
    return true;
}

}  // namespace longshot
