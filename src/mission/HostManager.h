#pragma once

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace longshot {

// The manager of type T on the manager host `host` (may be null); empty when either is missing.
template <typename T>
Ref<T> ManagerOn(GameObject* host) {
    T* manager = host != nullptr ? host->GetComponent<T>() : nullptr;
    return manager != nullptr ? RefTo(*manager) : Ref<T>{};
}

// The manager of type T on the object tagged "MainScripts"; empty when either is missing.
template <typename T>
Ref<T> HostManager(const Engine& engine) {
    return ManagerOn<T>(engine.FindWithTag("MainScripts"));
}

}  // namespace longshot
