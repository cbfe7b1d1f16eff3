#pragma once

#include <cstddef>
#include <functional>

#include "mission/Citizen.h"
#include "mission/GameController.h"
#include "platform/scene/Engine.h"

namespace longshot::bench {

// Passers-by until `wanted` figures walk the mission. Civilians that arrive leave the scene,
// so the crowd is topped up once more after `settle` has let everyone set off.
inline void FillWithFigures(Engine& engine, std::size_t wanted,
                            const std::function<void()>& settle) {
    auto* setUp = engine.FindObjectOfType<GameController>();
    for (int round = 0; round < 2 && setUp != nullptr; ++round) {
        while (engine.FindObjectsOfType<Citizen>().size() < wanted) {
            setUp->Spawn();
        }
        settle();
    }
}

}  // namespace longshot::bench
