/*
 * Turns the current system time into local date and time, to the second.
 */
#include "platform/time/SystemWallClock.h"

#include <ctime>

namespace longshot {

LocalTime SystemWallClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    using namespace std::chrono;
    // tm_mon counts from 0, so January is 0 + 1.
    const auto day = local_days{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
    return day + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

}  // namespace longshot
