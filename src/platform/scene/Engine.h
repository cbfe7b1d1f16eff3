#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/save/PrefsStore.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/EngineWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectTemplates.h"
#include "platform/time/DelayedCalls.h"
#include "platform/time/RealClock.h"
#include "platform/time/SequenceRunner.h"
#include "platform/time/Time.h"
#include "platform/time/WallClock.h"

namespace longshot {

class Input;
class PlatformServices;
class SceneLoader;
struct ServiceContext;

// The engine layer the game runs on: it owns every game object, the frame loop and the
// services of one run (time, clocks, log, input, scenes, delayed calls, randomness). Tests
// create their own engine with manual clocks and step it frame by frame.
//
// One frame: pending Starts (in creation order, including components created by a Start),
// then Updates (in creation order), then due delayed calls (game time, then real time), then
// timed sequences, then end-of-frame work: destroys, then a requested scene load.
class Engine {
  public:
    struct Options {
        std::unique_ptr<RealClock> realClock;  // a ManualRealClock when empty
        std::unique_ptr<WallClock> wallClock;  // a ManualWallClock when empty
        std::uint64_t seed = 1;
        std::filesystem::path resources;  // ResourceLoader::DefaultRoot() when empty
        // Documents read before the engine existed, lent to its resource loader.
        LentDocuments lentResources;
        // Opens the player's saved values with the engine's log; a store in memory when empty.
        std::function<std::unique_ptr<PrefsStore>(Log&)> openPrefs;
        // Builds the ad networks and the analytics service with the engine's log, generator,
        // game time and resources; when empty, simulated networks that never fill and
        // analytics kept in memory.
        std::function<std::unique_ptr<PlatformServices>(const ServiceContext&)> openServices;
    };

    Engine();
    explicit Engine(Options options);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // Destroys every object; their OnDestroy hooks run.
    ~Engine();

    GameObject& CreateObject(std::string name = "GameObject");
    // Takes effect at the end of the current frame (or of the next one when called between
    // frames). From now on lookups no longer find the object; its children go with it.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // The object survives scene loads (with its children), wherever it sits in the hierarchy.
    void DontDestroyOnLoad(GameObject& object);

    // Lookups skip objects whose destruction is pending. Ties go to the oldest object.
    GameObject* Find(std::string_view name) const;  // active in the hierarchy only
    GameObject* FindIncludingInactive(std::string_view name) const;
    // Every object of that name, active or not, oldest first.
    std::vector<GameObject*> FindAllNamed(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;  // active only
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    std::vector<GameObject*> RootObjects() const;
    std::size_t objectCount() const { return filledObjectSlots_; }

    void Frame();

    // While a batch is open, Awake hooks wait; closing the last batch runs them in creation
    // order. Object templates use this so Awake sees every field and reference filled.
    class AwakeBatch {
      public:
        explicit AwakeBatch(Engine& engine);
        AwakeBatch(const AwakeBatch&) = delete;
        AwakeBatch& operator=(const AwakeBatch&) = delete;
        ~AwakeBatch();

      private:
        Engine& engine_;
    };

    // Contact reports from the physics: both objects' components hear of the other.
    void NotifyCollision(GameObject& a, GameObject& b);
    void NotifyTriggerEnter(GameObject& a, GameObject& b);
    void NotifyTriggerExit(GameObject& a, GameObject& b);
    void SetApplicationPaused(bool paused);

    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Log& log() { return log_; }
    Input& input() { return *input_; }
    SceneLoader& scenes() { return *scenes_; }
    Random& random() { return random_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    SequenceRunner& sequences() { return sequences_; }
    // The player's saved values; outlives every object, so OnDestroy hooks may still save.
    PrefsStore& prefs() { return *prefs_; }
    ResourceLoader& resources() { return resources_; }
    // Component classes that content may create by name.
    ComponentRegistry& components() { return components_; }
    ObjectTemplates& templates() { return templates_; }
    RealClock& realClock() { return *realClock_; }
    WallClock& wallClock() { return *wallClock_; }
    // The ad networks and the analytics service; updated at the start of every frame, so
    // their callbacks reach the game on the frame loop. Outlives every object.
    PlatformServices& services() { return *services_; }

    // The engine's world of that kind (physics, navigation), made on first use with the
    // engine; T derives from EngineWorld and is constructible from Engine&.
    template <typename T>
    T& world();
    // The world if some part already asked for it; null otherwise.
    template <typename T>
    T* FindWorld() const;

  private:
    friend class GameObject;
    friend class Component;
    friend class SceneLoader;

    std::uint64_t NextCreationIndex() { return ++lastCreationIndex_; }
    void OnComponentAttached(Component& component, bool ticks);
    void QueueStart(Component& component);
    void QueueStartsBelow(GameObject& object);
    void OnTagChanged(GameObject& object, const std::string& oldTag);
    void AddToTagIndex(GameObject& object);
    void RemoveFromTagIndex(const GameObject& object, const std::string& tag);
    void RunStarts();
    void RunUpdates();
    void RunAwakes();
    void ProcessDestroys();
    void FreeSlots(const std::vector<GameObject*>& doomed, const std::vector<Component*>& going);
    void DestroyNow(const std::vector<GameObject*>& objects, std::vector<Component*> components);
    // Every object below the roots, parents first, each marked as going.
    std::vector<GameObject*> CollectSubtrees(const std::vector<GameObject*>& roots);
    void RunOnDestroy(Component& component);
    void RequestDestroy(GameObject& object);
    void StopUpdating(Component& component);
    void DestroyEverything(bool keepSurvivors);
    template <typename F>
    void ForEachLiveComponent(GameObject& object, F&& hook);

    template <typename T>
    static const void* WorldKey() {
        static const char key = 0;
        return &key;
    }

    Log log_;
    std::unique_ptr<PrefsStore> prefs_;
    Time time_{log_};
    Random random_;
    std::unique_ptr<RealClock> realClock_;
    std::unique_ptr<WallClock> wallClock_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<SceneLoader> scenes_;
    DelayedCalls delayedCalls_{log_};
    SequenceRunner sequences_{time_};
    ResourceLoader resources_;
    ComponentRegistry components_;
    ObjectTemplates templates_{*this, resources_, components_};
    double lastRealSeconds_ = 0;
    int targetFrameRate_ = -1;
    std::uint64_t lastCreationIndex_ = 0;

    // In the order they were made; declared before the objects, so they go after them.
    std::vector<std::pair<const void*, std::unique_ptr<EngineWorld>>> worlds_;
    // Both in creation order. A slot empties when its object or component goes, so removal is
    // O(1); the lists are compacted once empty slots outnumber the rest.
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::size_t filledObjectSlots_ = 0;
    // Per tag, the objects by creation index: creation order, and removal in O(log n).
    std::map<std::string, std::map<std::uint64_t, GameObject*>, std::less<>> tagIndex_;
    std::vector<Component*> updaters_;
    std::size_t filledUpdateSlots_ = 0;
    struct QueuedStart {
        std::uint64_t creationIndex;  // kept here so ordering the queue visits no component
        Ref<Component> component;
    };
    std::vector<QueuedStart> startQueue_;
    std::vector<Ref<Component>> awakeQueue_;
    int awakeBatchDepth_ = 0;
    std::vector<Ref<GameObject>> pendingObjectDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    std::unique_ptr<PlatformServices> services_;
};

template <typename T>
T& Engine::world() {
    if (T* found = FindWorld<T>()) {
        return *found;
    }
    auto made = std::make_unique<T>(*this);
    T& world = *made;
    worlds_.emplace_back(WorldKey<T>(), std::move(made));
    return world;
}

template <typename T>
T* Engine::FindWorld() const {
    for (const auto& [key, world] : worlds_) {
        if (key == WorldKey<T>()) {
            return static_cast<T*>(world.get());
        }
    }
    return nullptr;
}

template <typename T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    for (const auto& object : objects_) {
        if (!object || !object->IsLive() || (!includeInactive && !object->activeInHierarchy())) {
            continue;
        }
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& object : objects_) {
        if (!object || !object->IsLive() || (!includeInactive && !object->activeInHierarchy())) {
            continue;
        }
        for (T* match : object->GetComponents<T>()) {
            found.push_back(match);
        }
    }
    return found;
}

}  // namespace longshot
