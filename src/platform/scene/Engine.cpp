#include "platform/scene/Engine.h"

#include <algorithm>
#include <unordered_set>

#include "platform/input/Input.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/AdSettings.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ServiceContext.h"
#include "platform/time/ManualRealClock.h"
#include "platform/time/ManualWallClock.h"

namespace longshot {
namespace {

// Hooks may destroy or start more things; past this many rounds we stop and say so.
constexpr int kMaxRounds = 64;

std::unique_ptr<PrefsStore> OpenPrefs(const Engine::Options& options, Log& log) {
    std::unique_ptr<PrefsStore> store = options.openPrefs ? options.openPrefs(log) : nullptr;
    return store ? std::move(store) : PrefsStore::OpenInMemory(log);
}

std::unique_ptr<PlatformServices> OpenServices(const Engine::Options& options,
                                               const ServiceContext& context) {
    std::unique_ptr<PlatformServices> services =
        options.openServices ? options.openServices(context) : nullptr;
    return services ? std::move(services)
                    : PlatformServices::Local(context, AdSettings{}, std::nullopt);
}

}  // namespace

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options)
    : prefs_(OpenPrefs(options, log_)),
      random_(options.seed),
      realClock_(options.realClock ? std::move(options.realClock)
                                   : std::make_unique<ManualRealClock>()),
      wallClock_(options.wallClock ? std::move(options.wallClock)
                                   : std::make_unique<ManualWallClock>()),
      input_(std::make_unique<Input>(log_)),
      scenes_(std::make_unique<SceneLoader>(*this)),
      resources_(
          options.resources.empty() ? ResourceLoader::DefaultRoot() : std::move(options.resources),
          log_),
      lastRealSeconds_(realClock_->Seconds()) {
    resources_.Lend(std::move(options.lentResources));
    services_ = OpenServices(options, ServiceContext{log_, random_, time_, resources_});
}

Engine::~Engine() {
    DestroyEverything(false);
}

GameObject& Engine::CreateObject(std::string name) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), NextCreationIndex()));
    GameObject& object = *objects_.back();
    tagIndex_[object.tag()].push_back(&object);
    return object;
}

void Engine::Destroy(GameObject& object) {
    if (object.destroyRequested_) {
        return;
    }
    std::vector<GameObject*> subtree{&object};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->destroyRequested_ = true;
        for (GameObject* child : subtree[i]->children_) {
            subtree.push_back(child);
        }
    }
    pendingObjectDestroys_.push_back(object.ref());
}

void Engine::Destroy(Component& component) {
    if (component.destroyRequested_) {
        return;
    }
    component.destroyRequested_ = true;
    pendingComponentDestroys_.push_back(RefTo(component));
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    object.survivesSceneLoad_ = true;
}

GameObject* Engine::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->name() == name && object->activeInHierarchy() && !object->destroyRequested_) {
            return object.get();
        }
    }
    return nullptr;
}

GameObject* Engine::FindIncludingInactive(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->name() == name && !object->destroyRequested_) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Engine::FindAllNamed(std::string_view name) const {
    std::vector<GameObject*> named;
    for (const auto& object : objects_) {
        if (object->name() == name && !object->destroyRequested_) {
            named.push_back(object.get());
        }
    }
    return named;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    const auto found = tagIndex_.find(tag);
    if (found == tagIndex_.end()) {
        return nullptr;
    }
    for (GameObject* object : found->second) {
        if (object->activeInHierarchy() && !object->destroyRequested_) {
            return object;
        }
    }
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> result;
    const auto found = tagIndex_.find(tag);
    if (found == tagIndex_.end()) {
        return result;
    }
    for (GameObject* object : found->second) {
        if (object->activeInHierarchy() && !object->destroyRequested_) {
            result.push_back(object);
        }
    }
    return result;
}

std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (object->parent() == nullptr && !object->destroyRequested_) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

void Engine::OnTagChanged(GameObject& object, const std::string& oldTag) {
    if (auto old = tagIndex_.find(oldTag); old != tagIndex_.end()) {
        std::erase(old->second, &object);
        if (old->second.empty()) {
            tagIndex_.erase(old);
        }
    }
    auto& tagged = tagIndex_[object.tag()];
    const auto place = std::lower_bound(tagged.begin(), tagged.end(), &object,
                                        [](const GameObject* a, const GameObject* b) {
                                            return a->creationIndex() < b->creationIndex();
                                        });
    tagged.insert(place, &object);
}

void Engine::OnComponentAttached(Component& component, bool ticks) {
    if (ticks) {
        updaters_.push_back(&component);
    }
    QueueStart(component);
    if (awakeBatchDepth_ > 0) {
        awakeQueue_.push_back(RefTo(component));
        return;
    }
    component.awoken_ = true;
    component.Awake();
}

void Engine::QueueStart(Component& component) {
    if (component.started_ || component.startQueued_ || !component.enabled_ ||
        !component.object_->activeInHierarchy()) {
        return;
    }
    component.startQueued_ = true;
    startQueue_.push_back(RefTo(component));
}

Engine::AwakeBatch::AwakeBatch(Engine& engine) : engine_(engine) {
    ++engine_.awakeBatchDepth_;
}

Engine::AwakeBatch::~AwakeBatch() {
    if (--engine_.awakeBatchDepth_ == 0) {
        engine_.RunAwakes();
    }
}

void Engine::RunAwakes() {
    // An Awake may add components; they wake at once since no batch is open any more.
    auto queue = std::exchange(awakeQueue_, {});
    for (auto& ref : queue) {
        Component* component = ref.get();
        if (component != nullptr && !component->awoken_) {
            component->awoken_ = true;
            component->Awake();
            QueueStart(*component);
        }
    }
}

void Engine::Frame() {
    const double now = realClock_->Seconds();
    time_.BeginFrame(now - lastRealSeconds_);
    lastRealSeconds_ = now;
    services_->Update(time_.unscaledTime());
    input_->BeginFrame();
    RunStarts();
    RunUpdates();
    delayedCalls_.RunDue(TimeKind::Game, time_.time());
    delayedCalls_.RunDue(TimeKind::Real, time_.unscaledTime());
    sequences_.Run();
    ProcessDestroys();
    scenes_->EndOfFrame();
}

void Engine::RunStarts() {
    for (int round = 0; !startQueue_.empty(); ++round) {
        if (round == kMaxRounds) {
            log_.Error("Start hooks kept creating components; the rest start next frame");
            return;
        }
        auto batch = std::exchange(startQueue_, {});
        std::stable_sort(batch.begin(), batch.end(), [](const auto& a, const auto& b) {
            const Component* ca = a.get();
            const Component* cb = b.get();
            return (ca ? ca->creationIndex_ : 0) < (cb ? cb->creationIndex_ : 0);
        });
        for (auto& ref : batch) {
            Component* component = ref.get();
            if (component == nullptr) {
                continue;
            }
            component->startQueued_ = false;
            if (!component->awoken_) {
                continue;  // queued again right after its Awake
            }
            if (component->started_ || component->destroyRequested_ ||
                component->object_->destroyRequested_ || !component->enabled_ ||
                !component->object_->activeInHierarchy()) {
                // Queued again when it is shown or enabled.
                continue;
            }
            component->started_ = true;
            component->Start();
        }
    }
}

void Engine::RunUpdates() {
    // Components added during the loop have not started, so the count can be fixed up front.
    const std::size_t count = updaters_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = updaters_[i];
        if (component->started_ && component->enabled_ && !component->destroyRequested_ &&
            component->object_->activeInHierarchy() && !component->object_->destroyRequested_) {
            component->Update();
        }
    }
}

void Engine::ProcessDestroys() {
    for (int round = 0; !pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty();
         ++round) {
        if (round == kMaxRounds) {
            log_.Error("OnDestroy hooks kept destroying objects; the rest go next frame");
            return;
        }
        std::vector<GameObject*> objects;
        for (auto& ref : std::exchange(pendingObjectDestroys_, {})) {
            if (GameObject* object = ref.get()) {
                objects.push_back(object);
            }
        }
        std::vector<Component*> components;
        for (auto& ref : std::exchange(pendingComponentDestroys_, {})) {
            if (Component* component = ref.get()) {
                components.push_back(component);
            }
        }
        DestroyNow(std::move(objects), std::move(components));
    }
}

template <typename F>
void Engine::ForEachLiveComponent(GameObject& object, F&& hook) {
    // Index loop: a hook may add components to the object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (component.awoken_ && component.enabled_ && !component.destroyRequested_) {
            hook(component);
        }
    }
}

void Engine::DestroyNow(std::vector<GameObject*> objects, std::vector<Component*> components) {
    // Whole subtrees go, parents before children.
    std::unordered_set<const GameObject*> doomedSet;
    std::vector<GameObject*> doomed;
    for (GameObject* root : objects) {
        if (!doomedSet.insert(root).second) {
            continue;
        }
        const std::size_t first = doomed.size();
        doomed.push_back(root);
        for (std::size_t i = first; i < doomed.size(); ++i) {
            doomed[i]->destroyRequested_ = true;
            for (GameObject* child : doomed[i]->children_) {
                if (doomedSet.insert(child).second) {
                    doomed.push_back(child);
                }
            }
        }
    }
    std::unordered_set<const Component*> goingSet(components.begin(), components.end());
    for (GameObject* object : doomed) {
        for (const auto& component : object->components_) {
            if (goingSet.insert(component.get()).second) {
                components.push_back(component.get());
            }
        }
    }
    // Every OnDestroy runs while everything that is going still exists.
    for (Component* component : components) {
        component->destroyRequested_ = true;
        if (component->awoken_) {
            component->awoken_ = false;
            component->OnDestroy();
        }
        sequences_.StopAll(*component);
    }
    std::erase_if(updaters_, [&](const Component* c) { return goingSet.contains(c); });
    for (Component* component : components) {
        GameObject& owner = *component->object_;
        if (!owner.destroyRequested_) {
            std::erase_if(owner.components_,
                          [component](const auto& held) { return held.get() == component; });
        }
    }
    for (GameObject* object : doomed) {
        if (object->parent_ != nullptr && !object->parent_->destroyRequested_) {
            std::erase(object->parent_->children_, object);
        }
        if (auto tagged = tagIndex_.find(object->tag()); tagged != tagIndex_.end()) {
            std::erase(tagged->second, object);
            if (tagged->second.empty()) {
                tagIndex_.erase(tagged);
            }
        }
    }
    std::erase_if(objects_, [&](const auto& object) { return doomedSet.contains(object.get()); });
}

void Engine::DestroyEverything(bool keepSurvivors) {
    for (int round = 0; round < kMaxRounds; ++round) {
        std::vector<GameObject*> roots;
        for (const auto& object : objects_) {
            if (object->parent_ == nullptr && !(keepSurvivors && object->survivesSceneLoad_)) {
                roots.push_back(object.get());
            }
        }
        if (keepSurvivors) {
            // A surviving object below a doomed root is lifted out first.
            for (const auto& object : objects_) {
                if (object->survivesSceneLoad_ && object->parent_ != nullptr &&
                    !object->root().survivesSceneLoad_) {
                    object->SetParent(nullptr);
                }
            }
        }
        if (roots.empty() && pendingObjectDestroys_.empty() && pendingComponentDestroys_.empty()) {
            return;
        }
        for (GameObject* root : roots) {
            Destroy(*root);
        }
        ProcessDestroys();
        if (keepSurvivors) {
            return;
        }
    }
    if (!objects_.empty()) {
        log_.Error("OnDestroy hooks kept creating objects at shutdown; the rest are freed");
        updaters_.clear();
        objects_.clear();
    }
}

void Engine::NotifyCollision(GameObject& a, GameObject& b) {
    ForEachLiveComponent(a, [&](Component& c) { c.OnCollisionEnter(b); });
    ForEachLiveComponent(b, [&](Component& c) { c.OnCollisionEnter(a); });
}

void Engine::NotifyTriggerEnter(GameObject& a, GameObject& b) {
    ForEachLiveComponent(a, [&](Component& c) { c.OnTriggerEnter(b); });
    ForEachLiveComponent(b, [&](Component& c) { c.OnTriggerEnter(a); });
}

void Engine::NotifyTriggerExit(GameObject& a, GameObject& b) {
    ForEachLiveComponent(a, [&](Component& c) { c.OnTriggerExit(b); });
    ForEachLiveComponent(b, [&](Component& c) { c.OnTriggerExit(a); });
}

void Engine::SetApplicationPaused(bool paused) {
    std::vector<Ref<GameObject>> active;
    for (const auto& object : objects_) {
        if (object->activeInHierarchy() && !object->destroyRequested_) {
            active.push_back(object->ref());
        }
    }
    for (auto& ref : active) {
        if (GameObject* object = ref.get()) {
            ForEachLiveComponent(*object, [&](Component& c) { c.OnApplicationPause(paused); });
        }
    }
}

}  // namespace longshot
