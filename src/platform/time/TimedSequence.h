#pragma once

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

namespace longshot {

using SequenceId = std::uint64_t;

// A timed sequence: waits and actions run one after the other, started on a component
// ("wait 3 s of game time, then show the popup"). Actions up to the first wait run at once
// when the sequence starts.
class TimedSequence {
  public:
    struct WaitGame {
        double seconds;
    };
    struct WaitReal {
        double seconds;
    };
    struct WaitFrames {
        std::uint64_t frames;
    };
    struct WaitUntil {
        std::function<bool()> condition;
    };
    struct Action {
        std::function<void()> run;
    };
    using Step = std::variant<WaitGame, WaitReal, WaitFrames, WaitUntil, Action>;

    // Waits on game time: stands still while the time scale is 0.
    TimedSequence& Wait(double seconds);
    TimedSequence& WaitRealtime(double seconds);
    // Continues in the sequence phase `frames` frames later.
    TimedSequence& WaitForFrames(std::uint64_t frames);
    // Continues in the first sequence phase in which the condition holds.
    TimedSequence& WaitFor(std::function<bool()> condition);
    TimedSequence& Then(std::function<void()> action);

    const std::vector<Step>& steps() const { return steps_; }
    std::vector<Step> TakeSteps() { return std::move(steps_); }

  private:
    std::vector<Step> steps_;
};

}  // namespace longshot
