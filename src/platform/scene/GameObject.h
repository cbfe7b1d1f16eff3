#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/ComponentType.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace longshot {

class Component;
class Engine;
class FieldTable;

// A scene object: name, tag, layer, active flag, place in the hierarchy, transform and the
// components it owns. Created and destroyed only through the Engine.
class GameObject {
  public:
    static constexpr int kLayerCount = 32;

    GameObject(Engine& engine, std::string name, std::uint64_t creationIndex);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // Layers are 0..31; anything else is refused with a log line.
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject& root();
    // Refuses (with a log line) to make an object its own ancestor.
    void SetParent(GameObject* parent, bool keepWorldPose = true);
    bool IsDescendantOf(const GameObject& ancestor) const;
    // A child by name, or a path of names "Panel/StartBtn" below this object.
    GameObject* FindChild(std::string_view path) const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);
    // Components whose own destroy was not asked for, also on an object that is going, so
    // OnDestroy hooks still reach their siblings.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    // The first component whose type is named so.
    Component* FindComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool destroyRequested() const { return destroyRequested_; }
    // Live until destroy is asked for it or an ancestor; lookups find live objects only.
    bool IsLive() const { return !destroyRequested_; }
    bool survivesSceneLoad() const { return survivesSceneLoad_; }
    Engine& engine() const { return engine_; }
    std::uint64_t creationIndex() const { return creationIndex_; }
    // Made when the first Ref is taken: most objects are never referenced.
    const LifeToken& lifeToken() const {
        if (!token_) {
            token_ = MakeLifeToken();
        }
        return token_;
    }
    Ref<GameObject> ref() { return Ref<GameObject>(this, lifeToken()); }

    // name, tag, layer and active, for the generic readers and writers.
    static const FieldTable& Fields();

  private:
    friend class Engine;

    void Attach(std::unique_ptr<Component> component, const ComponentType& type, bool ticks);
    void RefreshActiveInHierarchy();
    void RefreshUpdatable();
    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const;

    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool survivesSceneLoad_ = false;
    bool going_ = false;    // in the engine's current round of destroys
    std::size_t slot_ = 0;  // in the engine's object list
    std::uint64_t creationIndex_;
    mutable LifeToken token_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be added");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    // Field and operation tables reach a component through its address, so the Component
    // part must start the object: derive from Component (or a component) first, never
    // virtually.
    assert(static_cast<void*>(static_cast<Component*>(&added)) == static_cast<void*>(&added));
    // Per-frame work is opt-in: a class that does not override Update is never ticked.
    constexpr bool ticks = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    Attach(std::move(component), ComponentTypeOf<T>(), ticks);
    return added;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* found = dynamic_cast<T*>(component.get());
            found != nullptr && !found->destroyRequested_) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get());
            match != nullptr && !match->destroyRequested_) {
            found.push_back(match);
        }
    }
    return found;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& found, bool includeInactive,
                                   bool firstOnly) const {
    if (!IsLive() || (!includeInactive && !activeInHierarchy_)) {
        return;
    }
    for (T* match : GetComponents<T>()) {
        found.push_back(match);
        if (firstOnly) {
            return;
        }
    }
    for (const GameObject* child : children_) {
        child->CollectInChildren(found, includeInactive, firstOnly);
        if (firstOnly && !found.empty()) {
            return;
        }
    }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object != nullptr; object = object->parent_) {
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace longshot
