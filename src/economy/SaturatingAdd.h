#pragma once

#include <limits>

namespace longshot {

// Adds an amount to a balance, stopping at the 32-bit limits instead of overflowing (which
// would be undefined). Every payout and refund goes through here.
constexpr int SaturatingAdd(int balance, int amount) {
    if (amount > 0 && balance > std::numeric_limits<int>::max() - amount) {
        return std::numeric_limits<int>::max();
    }
    if (amount < 0 && balance < std::numeric_limits<int>::min() - amount) {
        return std::numeric_limits<int>::min();
    }
    return balance + amount;
}

}  // namespace longshot
