#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/time/TimedSequence.h"

namespace longshot {

class Component;
class Time;

// Runs the timed sequences of all components, once per frame after the delayed calls.
// A sequence stops when it runs out of steps, when it is stopped (also from inside one of its
// own actions) or once its owner is no longer live (its destroy or its object's was asked for);
// no action runs after that.
class SequenceRunner {
  public:
    explicit SequenceRunner(const Time& time) : time_(time) {}

    // Runs the leading actions at once, up to the first wait that is not yet over.
    SequenceId Start(Component& owner, TimedSequence sequence);
    void Stop(SequenceId id);
    void StopAll(const Component& owner);
    bool IsRunning(SequenceId id) const;
    std::size_t runningCount() const;

    void Run();

  private:
    struct Running {
        SequenceId id;
        Ref<Component> owner;
        std::vector<TimedSequence::Step> steps;
        std::size_t next = 0;
        bool waiting = false;  // the step at `next` is a wait that has been armed
        double resumeAt = 0;
        std::uint64_t resumeFrame = 0;
        bool stopped = false;
    };

    static bool OwnerIsLive(const Running& running);
    // Runs steps until one must wait; false once the sequence has ended.
    bool Advance(Running& running);
    bool WaitIsOver(Running& running, const TimedSequence::Step& step);

    const Time& time_;
    std::vector<std::unique_ptr<Running>> running_;
    SequenceId lastId_ = 0;
};

}  // namespace longshot
