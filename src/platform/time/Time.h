#pragma once

#include <cstdint>

namespace longshot {

class Log;

// Summed frame times drift by rounding (60 steps of 1/60 s are not exactly 1 s), so a due time
// within this many seconds counts as reached.
inline constexpr double kTimeTolerance = 1e-6;

// Which clock a wait or delayed call counts on.
enum class TimeKind { Game, Real };

// Game and real time as seen during one frame. Game time is real time times the time scale;
// while the scale is 0 the game's frame time is 0 and game time stands still.
class Time {
  public:
    explicit Time(Log& log) : log_(log) {}

    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Seconds of game time since the engine started.
    double time() const { return time_; }
    // Seconds of real time since the engine started.
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    // Takes effect from the next frame on. A negative or non-finite scale is refused.
    void SetTimeScale(float scale);
    std::uint64_t frameCount() const { return frameCount_; }

    // Called by the engine at the start of each frame with the real seconds since the last.
    void BeginFrame(double realDelta);

  private:
    Log& log_;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    float timeScale_ = 1;
    std::uint64_t frameCount_ = 0;
};

}  // namespace longshot
