/*
 * Plays a tween from clock readings instead of adding up frame times, so uneven frames do not make
 * it drift. PlayForward copies the timing and stamps the start; each Update turns the time since
 * then into a progress from 0 to 1, and Apply writes the blend to the transform.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <string>

#include <glm/common.hpp>

#include "platform/log/Log.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

namespace longshot {

void Tween::PlayForward() {
    // Copies, so a change to delay or duration during play counts only from the next PlayForward.
    playDelay_ = NonNegative(delay, "delay");
    playDuration_ = NonNegative(duration, "duration");
    startedAt_ = Now();
    playing_ = true;
}

float Tween::NonNegative(float value, std::string_view field) const {
    // NaN fails this comparison as well and so also plays as 0.
    if (value >= 0) {
        return value;
    }
    log().Warning("Tween \"" + id + "\" on \"" + gameObject().name() + "\": " + std::string(field) +
                  " " + std::to_string(value) + " is negative; plays as 0");
    return 0;
}

double Tween::Now() const {
    // startedAt_ and the later readings can only be compared on one clock, so realTime has to keep
    // its value while the tween plays.
    const Time& time = engine().time();
    return realTime ? time.unscaledTime() : time.time();
}

void Tween::Update() {
    if (!playing_) {
        return;
    }
    // With a start at 10, a delay of 1 and a duration of 2, time 12 gives 1 and a progress of 0.5;
    // time 13 gives 2 and ends the tween.
    const double sinceDelay = Now() - startedAt_ - playDelay_;
    if (sinceDelay < -kTimeTolerance) {
        return;
    }
    // With a duration of 0 this holds as soon as the delay check lets the frame through, so the
    // division below never sees a zero.
    const bool done = sinceDelay + kTimeTolerance >= playDuration_;
    Apply(done ? 1.0f : static_cast<float>(sinceDelay / playDuration_));
    playing_ = !done;
}

void Tween::Apply(float progress) {
    // Within the tolerance the first progress can be slightly below 0.
    progress = std::clamp(progress, 0.0f, 1.0f);
    // The end values themselves on the last frame: a blend at 1 may be off by a rounding.
    const bool end = progress >= 1.0f;
    if (animatePosition) {
        transform().SetLocalPosition(end ? toPosition
                                         : glm::mix(fromPosition, toPosition, progress));
    }
    if (animateEuler) {
        transform().SetLocalEulerAngles(end ? toEuler : glm::mix(fromEuler, toEuler, progress));
    }
}

const FieldTable& Tween::Fields() {
    static constexpr Field fields[] = {
        MakeField<&Tween::id>("id"),
        MakeField<&Tween::duration>("duration"),
        MakeField<&Tween::delay>("delay"),
        MakeField<&Tween::realTime>("realTime"),
        MakeField<&Tween::animatePosition>("animatePosition"),
        MakeField<&Tween::fromPosition>("fromPosition"),
        MakeField<&Tween::toPosition>("toPosition"),
        MakeField<&Tween::animateEuler>("animateEuler"),
        MakeField<&Tween::fromEuler>("fromEuler"),
        MakeField<&Tween::toEuler>("toEuler"),
        MakeReadOnly<&Tween::playing>("playing"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& Tween::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&Tween::PlayForward>("PlayForward"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
