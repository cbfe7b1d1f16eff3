/*
 * Splits a slash-separated name into steps once, then resolves it against the live scene on each
 * call. Objects are found by the last step's name and filtered by their parents' names, while Find
 * and FindActive pass a plain name straight to the engine. Nothing found is remembered.
 */
#include "app/ObjectPath.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace longshot {

// "A/B" gives two steps; "A/" gives "A" and an empty one, which clears wellFormed_. Even empty
// text adds one step, so steps_.back() exists.
ObjectPath::ObjectPath(std::string_view text) : text_(text) {
    std::string_view rest = text;
    while (true) {
        const auto slash = rest.find('/');
        const std::string_view step = rest.substr(0, slash);
        wellFormed_ = wellFormed_ && !step.empty();
        steps_.emplace_back(step);
        if (slash == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(slash + 1);
    }
}

// For "A/B/C" the parent must be B and its parent A; whatever lies above A is not checked.
bool ObjectPath::AncestorsMatch(const GameObject& object) const {
    const GameObject* ancestor = object.parent();
    // The last step is the object itself; the others walk up through its parents.
    for (auto step = steps_.rbegin() + 1; step != steps_.rend(); ++step) {
        if (ancestor == nullptr || ancestor->name() != *step) {
            return false;
        }
        ancestor = ancestor->parent();
    }
    return true;
}

std::vector<GameObject*> ObjectPath::FindAll(const Engine& engine) const {
    if (!wellFormed_) {
        return {};
    }
    std::vector<GameObject*> found = engine.FindAllNamed(steps_.back());
    std::erase_if(found, [this](const GameObject* object) { return !AncestorsMatch(*object); });
    return found;
}

GameObject* ObjectPath::Find(const Engine& engine) const {
    if (!isPath()) {
        return engine.FindIncludingInactive(text_);
    }
    const std::vector<GameObject*> found = FindAll(engine);
    return found.empty() ? nullptr : found.front();
}

GameObject* ObjectPath::FindActive(const Engine& engine) const {
    if (!isPath()) {
        return engine.Find(text_);
    }
    for (GameObject* object : FindAll(engine)) {
        if (object->activeInHierarchy()) {
            return object;
        }
    }
    return nullptr;
}

}  // namespace longshot
