#pragma once

#include "platform/scene/Engine.h"
#include "platform/time/ManualRealClock.h"

namespace longshot::bench {

inline constexpr double kFrameSeconds = 1.0 / 60;

// Benches build their engine with default options, so the real clock is a manual one and a
// frame lasts exactly as long as we say.
inline void StepFrame(Engine& engine, double seconds = kFrameSeconds) {
    static_cast<ManualRealClock&>(engine.realClock()).Advance(seconds);
    engine.Frame();
}

}  // namespace longshot::bench
