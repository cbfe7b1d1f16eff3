#pragma once

#include <string>

#include "platform/reflect/FieldTable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace longshot {

// Base of a component type of which one instance may exist. The first one created becomes the
// shared instance; a later one destroys its whole object on creation. With `dontDestroy` set
// in the layout, the instance lifts itself to the root and survives scene loads.
template <typename T>
class Singleton : public Component {
  public:
    bool dontDestroy = false;

    // The shared instance, if one is recorded and alive.
    static T* Instance() { return m_instance.get(); }
    // The shared instance, found among the loaded objects or created on an object named after
    // T when there is none.
    static T& Instance(Engine& engine) {
        if (T* recorded = m_instance.get()) {
            return *recorded;
        }
        if (T* found = engine.FindObjectOfType<T>(true)) {
            m_instance = RefTo(*found);
            return *found;
        }
        T& created = engine.CreateObject(std::string(T::kTypeName)).template AddComponent<T>();
        m_instance = RefTo(created);
        return created;
    }

    // The creation step; a derived class that extends it calls this first.
    void Awake() override {
        T* recorded = m_instance.get();
        // An instance query may have recorded this very component before its creation step:
        // it stays the instance.
        if (recorded != nullptr && recorded != this) {
            engine().Destroy(gameObject());
            return;
        }
        m_instance = RefTo(static_cast<T&>(*this));
        if (dontDestroy) {
            gameObject().SetParent(nullptr);
            engine().DontDestroyOnLoad(gameObject());
        }
    }

    static const FieldTable& Fields() {
        static constexpr Field fields[] = {MakeField<&Singleton::dontDestroy>("dontDestroy")};
        static const FieldTable table{fields};
        return table;
    }

  private:
    // Empty again once the instance is destroyed, so a new run (or test) starts afresh.
    static inline Ref<T> m_instance;
};

}  // namespace longshot
