/*
 * Steps through timed sequences, each one running its actions back to back until a wait holds it.
 * Start makes the first pass itself and Run makes one more for each sequence whenever it is
 * called; both go through Advance, which asks WaitIsOver about waits. Ending a sequence just sets
 * its stopped flag, and only Run removes it, so actions may start or stop sequences while the list
 * is being walked.
 */
#include "platform/time/SequenceRunner.h"

#include <algorithm>
#include <type_traits>

#include "platform/scene/Component.h"
#include "platform/time/Time.h"

namespace longshot {

SequenceId SequenceRunner::Start(Component& owner, TimedSequence sequence) {
    auto running = std::make_unique<Running>();
    running->id = ++lastId_;
    running->owner = RefTo(owner);
    running->steps = sequence.TakeSteps();
    // The reference stays good if an action run below adds sequences, as the list holds pointers
    // and only those move.
    Running& started = *running;
    running_.push_back(std::move(running));
    if (!Advance(started)) {
        started.stopped = true;
    }
    return started.id;
}

void SequenceRunner::Stop(SequenceId id) {
    for (auto& running : running_) {
        if (running->id == id) {
            running->stopped = true;
        }
    }
}

void SequenceRunner::StopAll(const Component& owner) {
    for (auto& running : running_) {
        if (running->owner.get() == &owner) {
            running->stopped = true;
        }
    }
}

bool SequenceRunner::IsRunning(SequenceId id) const {
    return std::any_of(running_.begin(), running_.end(), [id](const auto& running) {
        return running->id == id && !running->stopped && OwnerIsLive(*running);
    });
}

std::size_t SequenceRunner::runningCount() const {
    return static_cast<std::size_t>(std::count_if(
        running_.begin(), running_.end(),
        [](const auto& running) { return !running->stopped && OwnerIsLive(*running); }));
}

void SequenceRunner::Run() {
    // Index loop: actions may start new sequences, which are appended.
    for (std::size_t i = 0; i < running_.size(); ++i) {
        Running& running = *running_[i];
        if (running.stopped) {
            continue;
        }
        // A sequence started by an action during this loop is reached before the loop ends, so its
        // wait is checked again in the same frame.
        if (!Advance(running)) {
            running.stopped = true;
        }
    }
    std::erase_if(running_, [](const auto& running) { return running->stopped; });
}

bool SequenceRunner::OwnerIsLive(const Running& running) {
    const Component* owner = running.owner.get();
    return owner != nullptr && owner->IsLive();
}

bool SequenceRunner::WaitIsOver(Running& running, const TimedSequence::Step& step) {
    // Armed once, on the first check: a 2 second wait first met at time 10 sets resumeAt to 12,
    // and later checks only compare.
    if (!running.waiting) {
        running.waiting = true;
        if (const auto* wait = std::get_if<TimedSequence::WaitGame>(&step)) {
            running.resumeAt = time_.time() + wait->seconds;
        } else if (const auto* real = std::get_if<TimedSequence::WaitReal>(&step)) {
            running.resumeAt = time_.unscaledTime() + real->seconds;
        } else if (const auto* frames = std::get_if<TimedSequence::WaitFrames>(&step)) {
            running.resumeFrame = time_.frameCount() + frames->frames;
        }
    }
    if (std::holds_alternative<TimedSequence::WaitGame>(step)) {
        return time_.time() + kTimeTolerance >= running.resumeAt;
    }
    if (std::holds_alternative<TimedSequence::WaitReal>(step)) {
        return time_.unscaledTime() + kTimeTolerance >= running.resumeAt;
    }
    if (std::holds_alternative<TimedSequence::WaitFrames>(step)) {
        return time_.frameCount() >= running.resumeFrame;
    }
    const auto& until = std::get<TimedSequence::WaitUntil>(step);
    // A missing condition counts as met.
    return !until.condition || until.condition();
}

bool SequenceRunner::Advance(Running& running) {
    while (running.next < running.steps.size()) {
        // Checked before every step, since the action just run may have stopped the sequence or
        // destroyed its owner.
        if (running.stopped || !OwnerIsLive(running)) {
            return false;
        }
        const auto& step = running.steps[running.next];
        if (const auto* action = std::get_if<TimedSequence::Action>(&step)) {
            ++running.next;
            if (action->run) {
                action->run();
            }
            continue;
        }
        if (!WaitIsOver(running, step)) {
            return true;
        }
        // Without this the next wait would not be armed and would compare against a stale target.
        // Its time counts from this check, not from when the last wait fell due.
        running.waiting = false;
        ++running.next;
    }
    return false;
}

}  // namespace longshot
