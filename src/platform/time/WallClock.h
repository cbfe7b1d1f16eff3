#pragma once

#include <chrono>

namespace longshot {

// The device's local date-time (what its clock shows, not UTC). The player can set it back or
// forward at will, so the game must treat it as untrusted.
using LocalTime = std::chrono::local_seconds;

class WallClock {
  public:
    virtual ~WallClock() = default;
    virtual LocalTime Now() const = 0;
};

}  // namespace longshot
