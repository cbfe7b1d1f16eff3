#pragma once

#include <chrono>

#include "platform/time/RealClock.h"

namespace longshot {

// Real time of the machine, counted from the clock's creation.
class SteadyRealClock final : public RealClock {
  public:
    double Seconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace longshot
