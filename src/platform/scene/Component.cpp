/*
 * Forwards a component's requests to services shared through the engine. Scheduling passes the
 * component along as owner, which lets its delayed calls and sequences be cancelled together. The
 * object and engine pointers are still null while a constructor runs, so these methods cannot be
 * used there.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Engine.h"

namespace longshot {

Transform& Component::transform() const {
    return object_->transform();
}

Log& Component::log() const {
    return engine().log();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    // Reads enabled_, so it has to follow the assignment.
    RefreshUpdatable();
    if (enabled_) {
        engine().QueueStart(*this);
    }
}

// Looks at neither started_ nor liveness, so it can be true before Start has run.
bool Component::isActiveAndEnabled() const {
    return enabled_ && object_->activeInHierarchy();
}

namespace {

double Now(const Time& time, TimeKind kind) {
    return kind == TimeKind::Game ? time.time() : time.unscaledTime();
}

}  // namespace

void Component::Invoke(std::string_view operation, float delay, TimeKind kind) {
    // The interval of 0 marks a single call; InvokeRepeating refuses that value. The current time
    // must come from the same clock as kind.
    engine().delayedCalls().Schedule(*this, operation, delay, 0, kind, Now(engine().time(), kind));
}

void Component::InvokeRepeating(std::string_view operation, float firstDelay, float interval,
                                TimeKind kind) {
    // Written as a negation so that NaN is refused as well: NaN > 0 is false, but so is NaN <= 0.
    if (!(interval > 0)) {
        log().Warning("InvokeRepeating of \"" + std::string(operation) + "\" on \"" +
                      object_->name() + "\" refused: the interval must be positive");
        return;
    }
    engine().delayedCalls().Schedule(*this, operation, firstDelay, interval, kind,
                                     Now(engine().time(), kind));
}

void Component::CancelInvoke() {
    engine().delayedCalls().Cancel(*this);
}

void Component::CancelInvoke(std::string_view operation) {
    engine().delayedCalls().Cancel(*this, operation);
}

bool Component::IsInvoking(std::string_view operation) const {
    return engine().delayedCalls().IsPending(*this, operation);
}

SequenceId Component::StartSequence(TimedSequence sequence) {
    return engine().sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceId id) {
    engine().sequences().Stop(id);
}

void Component::StopAllSequences() {
    engine().sequences().StopAll(*this);
}

}  // namespace longshot
