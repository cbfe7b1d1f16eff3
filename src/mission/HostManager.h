#pragma once

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace longshot {

// The manager of type T on the object tagged "MainScripts"; empty when either is missing.
template <typename T>
Ref<T> HostManager(const Engine& engine) {
    if (GameObject* host = engine.FindWithTag("MainScripts")) {
        if (T* manager = host->GetComponent<T>()) {
            return RefTo(*manager);
        }
    }
    return {};
}

}  // namespace longshot
