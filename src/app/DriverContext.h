#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/Result.h"

namespace longshot {

class Engine;
class GameObject;
class ManualRealClock;

// What command handlers work on: the engine and the fixed-step frame loop of one headless run.
class DriverContext {
  public:
    // No command may keep the driver busy for hours; about 4.6 hours at 60 frames a second.
    static constexpr std::int64_t kMaxFramesPerCommand = 1'000'000;

    // The clock must be the engine's real clock; the step must be positive.
    DriverContext(Engine& engine, ManualRealClock& clock, double step);

    Engine& engine() const { return engine_; }
    double step() const { return step_; }

    // Advances the clock by exactly one step, then runs one frame.
    void RunFrame();
    void RunFrames(std::int64_t count);
    // The whole number of frames nearest to `seconds` at this step; nothing for negative or
    // non-finite seconds, or when that is more than one command may run.
    std::optional<std::int64_t> FramesFor(double seconds) const;

    // By name, active or not; the oldest object wins.
    GameObject* FindObject(std::string_view name) const;
    // The same, or refused as the answers say it: no object named "NAME". Never null when ok.
    Result<GameObject*> RequireObject(std::string_view name) const;

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    Engine& engine_;
    ManualRealClock& clock_;
    double step_;
    bool quitRequested_ = false;
};

}  // namespace longshot
