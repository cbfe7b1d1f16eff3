/*
 * Moves the game and real clocks forward once per frame, both from one real delta, and keeps the
 * scale between them.
 */
#include "platform/time/Time.h"

#include <cmath>
#include <string>

#include "platform/log/Log.h"

namespace longshot {

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) {
        log_.Warning("Time scale " + std::to_string(scale) + " refused; it stays " +
                     std::to_string(timeScale_));
        return;
    }
    timeScale_ = scale;
}

void Time::BeginFrame(double realDelta) {
    // Neither clock can run backwards, but the frame still counts.
    if (!std::isfinite(realDelta) || realDelta < 0) {
        realDelta = 0;
    }
    ++frameCount_;
    // Only the per-frame value is narrowed to float; the running sum adds the double, so long runs
    // lose less precision.
    unscaledDeltaTime_ = static_cast<float>(realDelta);
    unscaledTime_ += realDelta;
    const double gameDelta = timeScale_ == 0 ? 0.0 : realDelta * timeScale_;
    deltaTime_ = static_cast<float>(gameDelta);
    time_ += gameDelta;
}

}  // namespace longshot
