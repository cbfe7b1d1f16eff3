#pragma once

#include <chrono>

#include "platform/time/WallClock.h"

namespace longshot {

class RealClock;

// The wall clock of a headless run: it starts at a given local date-time and moves on with the
// run's real time, so a fixed-step script sees the same dates every time. The driver can set
// it forward or back, as a player changing the device clock would, without touching game or
// real time.
class DriverWallClock final : public WallClock {
  public:
    DriverWallClock(LocalTime start, const RealClock& realClock)
        : start_(start), realClock_(realClock) {}

    LocalTime Now() const override;
    void Move(std::chrono::seconds by) { offset_ += by; }

  private:
    LocalTime start_;
    const RealClock& realClock_;
    std::chrono::seconds offset_{0};
};

}  // namespace longshot
