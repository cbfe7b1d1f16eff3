/*
 * Computes local time as the start plus whole elapsed seconds, rounded down, plus the moved
 * offset.
 */
#include "app/DriverWallClock.h"

#include <cmath>

#include "platform/time/RealClock.h"

namespace longshot {

LocalTime DriverWallClock::Now() const {
    const auto elapsed =
        std::chrono::seconds(static_cast<long long>(std::floor(realClock_.Seconds())));
    return start_ + elapsed + offset_;
}

}  // namespace longshot
