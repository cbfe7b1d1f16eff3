#pragma once

#include <string>

#include "content/RewardVO.h"
#include "platform/reflect/FieldTable.h"

namespace longshot {

// One mission of a group: its texts, cost, target health, progress and rewards.
struct Mission {
    std::string Name;
    std::string Description;
    std::string Goal;
    std::string FailMessage;
    std::string SuccessMessage;
    // Shown only: a start always spends one energy point.
    int EnergyConsume = 0;
    // Position in the group, counting from 0.
    int Id = 0;
    // Of each target; every hit takes the selected weapon's damage from it.
    int Health = 0;
    bool Completed = false;
    // The catalogue keeps them under "Rewards" → "First" and "Replay", and only there.
    RewardVO FirstReward;
    RewardVO ReplayReward;

    static const FieldTable& Fields();
};

}  // namespace longshot
