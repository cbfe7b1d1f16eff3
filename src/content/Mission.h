#pragma once

#include <string>

#include "content/RewardVO.h"
#include "platform/reflect/FieldTable.h"

namespace longshot {

class JsonNode;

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
    RewardVO FirstReward;
    RewardVO ReplayReward;

    // From one mission object of the catalogue. The rewards come from "Rewards" → "First" and
    // "Replay" only; members that do not fit keep their defaults.
    static Mission FromJson(const JsonNode& object);

    static const FieldTable& Fields();
};

}  // namespace longshot
