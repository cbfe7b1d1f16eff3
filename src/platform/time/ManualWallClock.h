#pragma once

#include "platform/time/WallClock.h"

namespace longshot {

// A wall clock set by hand; it does not follow real time unless the caller moves it.
class ManualWallClock final : public WallClock {
  public:
    explicit ManualWallClock(LocalTime start = LocalTime{}) : now_(start) {}
    LocalTime Now() const override { return now_; }
    void Set(LocalTime now) { now_ = now; }
    void Advance(std::chrono::seconds by) { now_ += by; }

  private:
    LocalTime now_;
};

}  // namespace longshot
