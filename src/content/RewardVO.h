#pragma once

#include "platform/reflect/FieldTable.h"

namespace longshot {

// What one completion of a mission pays.
struct RewardVO {
    int Coin = 0;
    int Energy = 0;

    static const FieldTable& Fields();
};

}  // namespace longshot
