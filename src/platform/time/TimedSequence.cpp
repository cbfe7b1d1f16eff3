/*
 * Builds a sequence's step list: every call appends one kind of step to steps_ and returns the
 * same object, so calls chain and run in the order they were written; nothing is waited for or
 * called here.
 */
#include "platform/time/TimedSequence.h"

#include <utility>

namespace longshot {

TimedSequence& TimedSequence::Wait(double seconds) {
    steps_.emplace_back(WaitGame{seconds});
    return *this;
}

TimedSequence& TimedSequence::WaitRealtime(double seconds) {
    steps_.emplace_back(WaitReal{seconds});
    return *this;
}

TimedSequence& TimedSequence::WaitForFrames(std::uint64_t frames) {
    steps_.emplace_back(WaitFrames{frames});
    return *this;
}

TimedSequence& TimedSequence::WaitFor(std::function<bool()> condition) {
    steps_.emplace_back(WaitUntil{std::move(condition)});
    return *this;
}

TimedSequence& TimedSequence::Then(std::function<void()> action) {
    steps_.emplace_back(Action{std::move(action)});
    return *this;
}

}  // namespace longshot
