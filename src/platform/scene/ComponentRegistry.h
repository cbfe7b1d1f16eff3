#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/scene/ComponentType.h"
#include "platform/scene/GameObject.h"

namespace longshot {

class Component;

// Component classes by type name, so content (object templates, scenes) can create them.
class ComponentRegistry {
  public:
    using Factory = Component& (*)(GameObject&);

    struct Entry {
        const ComponentType* type;
        Factory create;
    };

    template <typename T>
    void Register() {
        const ComponentType& type = ComponentTypeOf<T>();
        entries_[std::string(type.name)] =
            Entry{&type, [](GameObject& object) -> Component& { return object.AddComponent<T>(); }};
    }

    // Null for a type nobody registered.
    const Entry* Find(std::string_view name) const;

  private:
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace longshot
