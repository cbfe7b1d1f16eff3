/*
 * Keeps an object's tag, layer, active state, parent links and component list consistent, and
 * tells the engine about changes it must follow. Activity is cached: SetActive and SetParent both
 * end in RefreshActiveInHierarchy, which combines the object's own flag with its parent's cached
 * one and passes a change down the tree. Attach gives a new component its owner, engine and type
 * before the engine hears of it. Parent and child links are plain pointers, while components are
 * owned.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/reflect/FieldTable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace longshot {
namespace {

// Most objects carry a few components; one allocation up front saves growing the list.
constexpr std::size_t kUsualComponentCount = 4;

}  // namespace

GameObject::GameObject(Engine& engine, std::string name, std::uint64_t creationIndex)
    : engine_(engine), name_(std::move(name)), creationIndex_(creationIndex) {}

// Defined here because the header only forward-declares Component, and destroying the owned
// components needs the complete type.
GameObject::~GameObject() = default;

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) {
        return;
    }
    // The new tag is in place before the engine is told, so the old one is passed along
    // separately.
    std::string old = std::exchange(tag_, std::move(tag));
    engine_.OnTagChanged(*this, old);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        engine_.log().Warning("Layer " + std::to_string(layer) + " refused for \"" + name_ +
                              "\"; layers are 0 to 31");
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) {
        return;
    }
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const bool was = activeInHierarchy_;
    // The parent's cached flag stands for all its ancestors, so it must be current first; that is
    // why changes travel from the top down.
    activeInHierarchy_ = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    if (was == activeInHierarchy_) {
        return;
    }
    RefreshUpdatable();
    if (activeInHierarchy_) {
        for (const auto& component : components_) {
            engine_.QueueStart(*component);
        }
    }
    // Reached only when this object's state changed. A child that is switched off itself stays
    // inactive when its parent is toggled, so the walk stops there and leaves its subtree alone.
    for (GameObject* child : children_) {
        child->RefreshActiveInHierarchy();
    }
}

void GameObject::RefreshUpdatable() {
    for (const auto& component : components_) {
        component->RefreshUpdatable();
    }
}

GameObject& GameObject::root() {
    GameObject* top = this;
    while (top->parent_ != nullptr) {
        top = top->parent_;
    }
    return *top;
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* up = parent_; up != nullptr; up = up->parent_) {
        if (up == &ancestor) {
            return true;
        }
    }
    return false;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    if (parent == parent_) {
        return;
    }
    // A null parent detaches and cannot form a cycle. IsDescendantOf does not count an object as
    // its own descendant, so the self case is tested apart.
    if (parent == this || (parent != nullptr && parent->IsDescendantOf(*this))) {
        engine_.log().Warning("\"" + name_ + "\" cannot become a child of \"" + parent->name_ +
                              "\", which lies below it");
        return;
    }
    // The world pose is read before relinking, while the old parent still defines it.
    const glm::vec3 position = transform_.position();
    const glm::quat rotation = transform_.rotation();
    const glm::vec3 scale = transform_.lossyScale();
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    if (keepWorldPose) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        const glm::vec3 parentScale =
            parent_ != nullptr ? parent_->transform_.lossyScale() : glm::vec3(1);
        // Divides out the new parent's scale per axis: world scale 2 under a parent scaled 4
        // becomes local 0.5. An axis where the parent's scale is 0 takes the world value, avoiding
        // a division by zero.
        transform_.SetLocalScale({parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                  parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                  parentScale.z != 0 ? scale.z / parentScale.z : scale.z});
    }
    RefreshActiveInHierarchy();
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const auto slash = path.find('/');
    const auto name = path.substr(0, slash);
    for (GameObject* child : children_) {
        if (child->name_ == name && child->IsLive()) {
            // For "Panel/StartBtn" the first live "Panel" is chosen and the search continues only
            // below it; a later sibling of the same name is not tried.
            return slash == std::string_view::npos ? child
                                                   : child->FindChild(path.substr(slash + 1));
        }
    }
    return nullptr;
}

Component* GameObject::FindComponent(std::string_view typeName) const {
    for (const auto& component : components_) {
        if (component->type().name == typeName && !component->destroyRequested_) {
            return component.get();
        }
    }
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component, const ComponentType& type,
                        bool ticks) {
    component->object_ = this;
    component->engine_ = &engine_;
    component->type_ = &type;
    component->creationIndex_ = engine_.NextCreationIndex();
    Component& attached = *component;
    if (components_.empty()) {
        components_.reserve(kUsualComponentCount);
    }
    components_.push_back(std::move(component));
    engine_.OnComponentAttached(attached, ticks);
}

const FieldTable& GameObject::Fields() {
    static constexpr Field fields[] = {
        MakeProperty<&GameObject::name, &GameObject::SetName>("name"),
        MakeProperty<&GameObject::tag, &GameObject::SetTag>("tag"),
        MakeProperty<&GameObject::layer, &GameObject::SetLayer>("layer"),
        MakeProperty<&GameObject::activeSelf, &GameObject::SetActive>("active"),
        MakeReadOnly<&GameObject::activeInHierarchy>("activeInHierarchy"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
