#pragma once

#include "platform/time/RealClock.h"

namespace longshot {

// Real time that only moves when told to: the fixed step of headless runs and tests.
class ManualRealClock final : public RealClock {
  public:
    double Seconds() const override { return now_; }
    void Advance(double seconds) {
        if (seconds > 0) {
            now_ += seconds;
        }
    }

  private:
    double now_ = 0;
};

}  // namespace longshot
