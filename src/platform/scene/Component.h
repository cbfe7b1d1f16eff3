#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/event/Event.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Time.h"
#include "platform/time/TimedSequence.h"

namespace longshot {

class Engine;
class GameObject;
class Log;
class Transform;
struct ComponentType;

// Base of every component. A component is owned by its game object and lives until the object
// or the component itself is destroyed (at the end of a frame). The hooks are called by the
// engine; each states when it runs and what exists by then.
class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // Right after the component is added, or, for objects made from a template, once every
    // object and component of the template exists with its fields and references filled.
    // Runs whether or not the object is active.
    virtual void Awake() {}
    // Once, at the start of the first frame in which the object is active in the hierarchy and
    // the component is enabled; every component created before that frame has had its Awake.
    virtual void Start() {}
    // Every frame while active and enabled, after all pending Starts. Only classes that
    // override it are ticked.
    virtual void Update() {}
    // Contacts reported by the physics: a collider of this object touched `other`.
    virtual void OnCollisionEnter(GameObject& /*other*/) {}
    virtual void OnTriggerEnter(GameObject& /*other*/) {}
    virtual void OnTriggerExit(GameObject& /*other*/) {}
    // The app went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    // At the end of the frame in which the component or its object was destroyed, or when the
    // engine shuts down. The object, its children and its siblings still exist.
    virtual void OnDestroy() {}

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const { return *engine_; }
    Log& log() const;
    const ComponentType& type() const { return *type_; }
    std::uint64_t creationIndex() const { return creationIndex_; }
    // Made when the first Ref is taken: most components are never referenced.
    const LifeToken& lifeToken() const {
        if (!token_) {
            token_ = MakeLifeToken();
        }
        return token_;
    }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    // Live until destroy is asked for it or for its object (or an ancestor of the object). The
    // engine only updates, starts, calls and tells live components; inactive ones stay live.
    bool IsLive() const { return !destroyRequested_ && object_->IsLive(); }

    // Subscribes to an event for as long as this component is live: a raise between the
    // destroy request and the end of the frame no longer reaches it. Keep the handle as a
    // member, so destroying the component unsubscribes.
    template <typename... Args, typename Listener>
    [[nodiscard]] Subscription Listen(Event<Args...>& event, Listener listener) {
        return event.Subscribe([this, listener = std::move(listener)](Args... args) {
            if (IsLive()) {
                listener(args...);
            }
        });
    }

    template <typename T>
    T* GetComponent() const;

    // Delayed calls of this component's operations by name, on game time unless asked.
    void Invoke(std::string_view operation, float delay, TimeKind kind = TimeKind::Game);
    void InvokeRepeating(std::string_view operation, float firstDelay, float interval,
                         TimeKind kind = TimeKind::Game);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking(std::string_view operation) const;

    // Timed sequences owned by this component; all stop when it is destroyed.
    SequenceId StartSequence(TimedSequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();

  private:
    friend class GameObject;
    friend class Engine;

    // Caches whether Update is due, so the frame loop need not visit the object. Called on
    // every change of started, enabled, live or the object's activeInHierarchy.
    void RefreshUpdatable() {
        updatable_ = started_ && enabled_ && IsLive() && object_->activeInHierarchy();
    }

    GameObject* object_ = nullptr;
    Engine* engine_ = nullptr;
    const ComponentType* type_ = nullptr;
    std::uint64_t creationIndex_ = 0;
    mutable LifeToken token_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyRequested_ = false;
    bool updatable_ = false;
    bool going_ = false;  // in the engine's current round of destroys
    static constexpr std::size_t kNoSlot = ~std::size_t{0};
    std::size_t updateSlot_ = kNoSlot;  // in the engine's update list, if it ticks
};

template <typename T>
Ref<T> RefTo(T& component) {
    return Ref<T>(&component, component.lifeToken());
}

template <typename T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace longshot
