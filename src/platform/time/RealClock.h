#pragma once

namespace longshot {

// Monotonic real time in seconds. Injected so tests and the headless driver step it exactly.
class RealClock {
  public:
    virtual ~RealClock() = default;
    virtual double Seconds() const = 0;
};

}  // namespace longshot
