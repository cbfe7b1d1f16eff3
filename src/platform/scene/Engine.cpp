#include "platform/scene/Engine.h"

#include <algorithm>
#include <utility>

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

constexpr std::size_t kUpdatePrefetchDistance = 8;

void PrefetchComponent(const Component* component) {
    if (component != nullptr) {
        // Its first two cache lines: the engine's flags and the subclass's first fields.
        __builtin_prefetch(component);
        __builtin_prefetch(reinterpret_cast<const char*>(component) + 64);
    }
}

// Drops the empty slots of a list once they outnumber the filled ones, keeping the order and
// telling each entry its new slot.
template <typename Entry, typename SetSlot>
void CompactIfMostlyEmpty(std::vector<Entry>& slots, std::size_t filled, SetSlot&& setSlot) {
    if (slots.size() - filled <= filled) {
        return;
    }
    std::size_t kept = 0;
    for (auto& entry : slots) {
        if (entry) {
            setSlot(*entry, kept);
            slots[kept++] = std::move(entry);
        }
    }
    slots.resize(kept);
}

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
    object.slot_ = objects_.size() - 1;
    ++filledObjectSlots_;
    AddToTagIndex(object);
    return object;
}

void Engine::Destroy(GameObject& object) {
    if (object.destroyRequested_) {
        return;
    }
    RequestDestroy(object);
    // Breadth first and without recursion, since hierarchies may be deep. A descendant already
    // asked for has had its own subtree asked for.
    std::vector<GameObject*> below(object.children_);
    for (std::size_t i = 0; i < below.size(); ++i) {
        GameObject& next = *below[i];
        if (!next.destroyRequested_) {
            RequestDestroy(next);
            below.insert(below.end(), next.children_.begin(), next.children_.end());
        }
    }
}

void Engine::RequestDestroy(GameObject& object) {
    object.destroyRequested_ = true;
    for (const auto& component : object.components_) {
        StopUpdating(*component);
    }
    // Each one is queued, so a child moved out before the end of the frame still goes.
    pendingObjectDestroys_.push_back(object.ref());
}

void Engine::Destroy(Component& component) {
    if (component.destroyRequested_) {
        return;
    }
    component.destroyRequested_ = true;
    StopUpdating(component);
    pendingComponentDestroys_.push_back(RefTo(component));
}

void Engine::StopUpdating(Component& component) {
    // A destroy is never taken back, so the update list can let go at once; the frame loop then
    // skips the empty slot without visiting the component.
    component.RefreshUpdatable();
    if (component.updateSlot_ != Component::kNoSlot) {
        updaters_[component.updateSlot_] = nullptr;
        component.updateSlot_ = Component::kNoSlot;
        --filledUpdateSlots_;
    }
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    object.survivesSceneLoad_ = true;
}

GameObject* Engine::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object && object->name() == name && object->activeInHierarchy() && object->IsLive()) {
            return object.get();
        }
    }
    return nullptr;
}

GameObject* Engine::FindIncludingInactive(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object && object->name() == name && object->IsLive()) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Engine::FindAllNamed(std::string_view name) const {
    std::vector<GameObject*> named;
    for (const auto& object : objects_) {
        if (object && object->name() == name && object->IsLive()) {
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
    for (const auto& [index, object] : found->second) {
        if (object && object->activeInHierarchy() && object->IsLive()) {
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
    for (const auto& [index, object] : found->second) {
        if (object && object->activeInHierarchy() && object->IsLive()) {
            result.push_back(object);
        }
    }
    return result;
}

std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (object && object->parent() == nullptr && object->IsLive()) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

void Engine::OnTagChanged(GameObject& object, const std::string& oldTag) {
    RemoveFromTagIndex(object, oldTag);
    AddToTagIndex(object);
}

void Engine::AddToTagIndex(GameObject& object) {
    auto& tagged = tagIndex_[object.tag()];
    // New objects have the highest index, so the hint makes building a scene linear.
    tagged.emplace_hint(tagged.end(), object.creationIndex(), &object);
}

void Engine::RemoveFromTagIndex(const GameObject& object, const std::string& tag) {
    if (auto tagged = tagIndex_.find(tag); tagged != tagIndex_.end()) {
        tagged->second.erase(object.creationIndex());
        if (tagged->second.empty()) {
            tagIndex_.erase(tagged);
        }
    }
}

void Engine::OnComponentAttached(Component& component, bool ticks) {
    if (ticks) {
        component.updateSlot_ = updaters_.size();
        updaters_.push_back(&component);
        ++filledUpdateSlots_;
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
    startQueue_.push_back({component.creationIndex_, RefTo(component)});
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
    // By index: a world's step may make another world.
    for (std::size_t i = 0; i < worlds_.size(); ++i) {
        worlds_[i].second->AfterUpdates();
    }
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
        // Usually in order already: components queue as they are created.
        const auto earlier = [](const QueuedStart& a, const QueuedStart& b) {
            return a.creationIndex < b.creationIndex;
        };
        if (!std::is_sorted(batch.begin(), batch.end(), earlier)) {
            std::sort(batch.begin(), batch.end(), earlier);
        }
        for (auto& queued : batch) {
            Component* component = queued.component.get();
            if (component == nullptr) {
                continue;
            }
            component->startQueued_ = false;
            if (!component->awoken_) {
                continue;  // queued again right after its Awake
            }
            if (component->started_ || !component->IsLive() || !component->enabled_ ||
                !component->object_->activeInHierarchy()) {
                // Queued again when it is shown or enabled.
                continue;
            }
            component->started_ = true;
            component->RefreshUpdatable();
            component->Start();
        }
    }
}

void Engine::RunUpdates() {
    // Components added during the loop have not started, so the count can be fixed up front.
    // The size check only matters if an Update switches scenes at once, which it should not.
    const std::size_t count = updaters_.size();
    for (std::size_t i = 0; i < count && i < updaters_.size(); ++i) {
        // Components sit apart on the heap; asking for one a few places ahead hides most of
        // the wait for memory.
        if (i + kUpdatePrefetchDistance < count) {
            PrefetchComponent(updaters_[i + kUpdatePrefetchDistance]);
        }
        Component* component = updaters_[i];
        if (component != nullptr && component->updatable_) {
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
        DestroyNow(objects, std::move(components));
    }
}

template <typename F>
void Engine::ForEachLiveComponent(GameObject& object, F&& hook) {
    // Index loop: a hook may add components to the object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (component.awoken_ && component.enabled_ && component.IsLive()) {
            hook(component);
        }
    }
}

void Engine::DestroyNow(const std::vector<GameObject*>& objects,
                        std::vector<Component*> components) {
    // The going marks say "in this round"; a destroy asked for by an OnDestroy waits for the
    // next round.
    const std::vector<GameObject*> doomed = CollectSubtrees(objects);
    std::erase_if(components, [](Component* component) {
        return std::exchange(component->going_, true);  // listed twice
    });
    // Every OnDestroy runs while everything that is going still exists: the components asked
    // for, then those of the objects, parents first. Their timed sequences stop by themselves,
    // since they only advance for live owners.
    for (Component* component : components) {
        RunOnDestroy(*component);
    }
    for (GameObject* object : doomed) {
        // Index loop: an OnDestroy may add components to the object; they go too.
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& component = *object->components_[i];
            if (!std::exchange(component.going_, true)) {
                components.push_back(&component);
                RunOnDestroy(component);
            }
        }
    }
    FreeSlots(doomed, components);
}

std::vector<GameObject*> Engine::CollectSubtrees(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> doomed;
    for (GameObject* root : roots) {
        if (std::exchange(root->going_, true)) {
            continue;  // below a root already collected
        }
        const std::size_t first = doomed.size();
        doomed.push_back(root);
        for (std::size_t i = first; i < doomed.size(); ++i) {
            doomed[i]->destroyRequested_ = true;
            for (GameObject* child : doomed[i]->children_) {
                if (!std::exchange(child->going_, true)) {
                    doomed.push_back(child);
                }
            }
        }
    }
    return doomed;
}

void Engine::RunOnDestroy(Component& component) {
    component.destroyRequested_ = true;
    StopUpdating(component);
    if (component.awoken_) {
        component.awoken_ = false;
        component.OnDestroy();
    }
    delayedCalls_.Cancel(component);
}

void Engine::FreeSlots(const std::vector<GameObject*>& doomed,
                       const std::vector<Component*>& going) {
    for (Component* component : going) {
        GameObject& owner = *component->object_;
        if (!owner.going_) {
            std::erase_if(owner.components_,
                          [component](const auto& held) { return held.get() == component; });
        }
    }
    for (GameObject* object : doomed) {
        if (object->parent_ != nullptr && !object->parent_->going_) {
            std::erase(object->parent_->children_, object);
        }
        RemoveFromTagIndex(*object, object->tag());
    }
    // Only now: a child still reads its parent's mark above.
    for (GameObject* object : doomed) {
        objects_[object->slot_].reset();
        --filledObjectSlots_;
    }
    CompactIfMostlyEmpty(updaters_, filledUpdateSlots_, [](Component& component, std::size_t slot) {
        component.updateSlot_ = slot;
    });
    CompactIfMostlyEmpty(objects_, filledObjectSlots_,
                         [](GameObject& object, std::size_t slot) { object.slot_ = slot; });
}

void Engine::DestroyEverything(bool keepSurvivors) {
    for (int round = 0; round < kMaxRounds; ++round) {
        std::vector<GameObject*> roots;
        for (const auto& object : objects_) {
            if (object && object->parent_ == nullptr &&
                !(keepSurvivors && object->survivesSceneLoad_)) {
                roots.push_back(object.get());
            }
        }
        if (keepSurvivors) {
            // A surviving object below a doomed root is lifted out first.
            for (const auto& object : objects_) {
                if (object && object->survivesSceneLoad_ && object->parent_ != nullptr &&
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
    if (filledObjectSlots_ > 0) {
        log_.Error("OnDestroy hooks kept creating objects at shutdown; the rest are freed");
        updaters_.clear();
        filledUpdateSlots_ = 0;
        tagIndex_.clear();
        objects_.clear();
        filledObjectSlots_ = 0;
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
        if (object && object->activeInHierarchy() && object->IsLive()) {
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
