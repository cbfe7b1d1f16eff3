/*
 * Refills energy over real time, including time spent away. A saved reference time marks where the
 * current interval began; each check turns the whole intervals since then into points, moves the
 * reference and arms one timed call for the remainder. SetEnergy is the common path for changes:
 * it caps, saves and announces, and stops the clock at the cap.
 */
#include "economy/EnergyManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "economy/LocalTimeText.h"
#include "economy/SaturatingAdd.h"
#include "platform/save/PrefsStore.h"
#include "platform/scene/Engine.h"

namespace longshot {

namespace {

// Only the upper end needs a limit, since ReferenceTime never returns a time after now: 3000000000
// becomes 2147483647.
int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::min<std::int64_t>(value, std::numeric_limits<int>::max()));
}

std::string MinutesText(std::int64_t seconds) {
    std::ostringstream text;
    text << static_cast<double>(seconds) / 60.0;
    return text.str();
}

}  // namespace

void EnergyManager::Awake() {
    // Without a saved value the player starts full. Going through SetEnergy also cuts a saved
    // value above MaxEnergy down to it.
    SetEnergy(engine().prefs().GetInt(kEnergyKey, MaxEnergy));
    CheckEnergyAddByTime();
}

void EnergyManager::OnApplicationPause(bool paused) {
    log().Info(std::string("Application paused: ") + (paused ? "true" : "false"));
    if (!paused) {
        CheckEnergyAddByTime();
    }
}

void EnergyManager::SetEnergy(int energy) {
    _energy = energy;
    if (_energy >= MaxEnergy) {
        StopTimedCall();
        // Marks the clock as stopped, so time spent at full energy earns nothing once a point is
        // used.
        engine().prefs().SetString(kReferenceKey, kClockStopped);
        _energy = MaxEnergy;
    }
    engine().prefs().SetInt(kEnergyKey, _energy);
    OnEnergyChanged();
}

void EnergyManager::OnEnergyChanged() {
    if (EnergyChanged.HasListeners()) {
        EnergyChanged.Raise(_energy);
    }
}

int EnergyManager::RemainingTime() const {
    // No timed call is pending, as when energy is full.
    if (!nextPointAt_) {
        return 0;
    }
    const double left = *nextPointAt_ - engine().time().unscaledTime();
    // Rounds up, so 12.3 seconds left shows as 13. The tolerance keeps a tiny excess over a whole
    // second from adding one more, and an overdue call gives 0.
    return std::max(0, static_cast<int>(std::ceil(left - kTimeTolerance)));
}

void EnergyManager::PlayGame() {
    SetEnergy(SaturatingAdd(_energy, -1));
    // Starts the clock if the point was spent from full; otherwise the running interval keeps its
    // progress.
    CheckEnergyAddByTime();
}

void EnergyManager::CheckEnergyAddByTime() {
    if (_energy >= MaxEnergy) {
        StopTimedCall();
        engine().prefs().DeleteKey(kReferenceKey);
        return;
    }
    const LocalTime now = engine().wallClock().Now();
    const LocalTime reference = ReferenceTime(now);
    const std::int64_t interval = IntervalSeconds();
    const std::int64_t elapsed = (now - reference).count();
    // With a 300-second interval and 720 seconds elapsed, 2 points are due and 120 seconds are
    // left over; the next call comes in 180 seconds.
    const std::int64_t due = elapsed / interval;
    const std::int64_t rest = elapsed % interval;
    SetEnergy(SaturatingAdd(_energy, ClampToInt(due)));
    if (_energy >= MaxEnergy) {
        return;  // the cap stopped the clock
    }
    // Moving the reference to now less the remainder keeps the part of the interval already
    // served. With nothing due it must stay put.
    if (due > 0) {
        MoveReference(now - std::chrono::seconds{rest}, now);
    }
    ArmTimedCall(interval - rest);
}

void EnergyManager::AddEnergyByTime() {
    const int before = _energy;
    CheckEnergyAddByTime();
    if (_energy > before) {
        log().Info("added on: " + LocalTimeText::Format(engine().wallClock().Now()));
    }
}

LocalTime EnergyManager::ReferenceTime(LocalTime now) {
    const PrefsStore& prefs = engine().prefs();
    // A missing key and the stop mark mean the same, because the full-energy paths leave either
    // one.
    if (!prefs.HasKey(kReferenceKey) || prefs.GetString(kReferenceKey) == kClockStopped) {
        return RestartReference(now);
    }
    const std::string saved = prefs.GetString(kReferenceKey);
    const std::optional<LocalTime> reference = LocalTimeText::Parse(saved);
    if (!reference) {
        log().Warning("The energy clock's saved time \"" + saved +
                      "\" cannot be read; the clock restarts now");
        return RestartReference(now);
    }
    // A wall clock set back lands here; a negative elapsed time could otherwise take points away.
    if (*reference > now) {
        log().Warning("The energy clock's saved time " + saved + " lies after now (" +
                      LocalTimeText::Format(now) + "); the current interval restarts now");
        return RestartReference(now);
    }
    return *reference;
}

LocalTime EnergyManager::RestartReference(LocalTime now) {
    engine().prefs().SetString(kReferenceKey, LocalTimeText::Format(now));
    return now;
}

void EnergyManager::MoveReference(LocalTime reference, LocalTime now) {
    engine().prefs().SetString(kReferenceKey, LocalTimeText::Format(reference));
    log().Info("new last " + MinutesText((now - reference).count()));
}

std::int64_t EnergyManager::IntervalSeconds() {
    float minutes = EnergyAddInterval;
    // The negated test also rejects NaN, for which both comparisons are false.
    if (!(minutes > 0 && minutes <= kLongestInterval)) {
        log().Warning("EnergyAddInterval " + std::to_string(minutes) +
                      " cannot be used; energy refills every " +
                      std::to_string(static_cast<int>(kDefaultInterval)) + " minutes");
        minutes = kDefaultInterval;
    }
    // An interval of 0.001 minutes rounds to 0 seconds; the minimum of 1 prevents a division by
    // zero.
    return std::max<std::int64_t>(1, std::llround(static_cast<double>(minutes) * 60.0));
}

void EnergyManager::ArmTimedCall(std::int64_t delaySeconds) {
    // Cancelling first leaves at most one timed call pending.
    StopTimedCall();
    // Uses the unscaled time that RemainingTime reads, matching the call's real-time delay.
    nextPointAt_ = engine().time().unscaledTime() + static_cast<double>(delaySeconds);
    Invoke(kTimedCall, static_cast<float>(delaySeconds), TimeKind::Real);
}

void EnergyManager::StopTimedCall() {
    CancelInvoke(kTimedCall);
    nextPointAt_.reset();
}

const FieldTable& EnergyManager::Fields() {
    // Writes to Energy go through SetEnergy, while RemainingTime is computed on reading and has no
    // setter.
    static constexpr Field fields[] = {
        MakeProperty<&EnergyManager::Energy, &EnergyManager::SetEnergy>("Energy"),
        MakeField<&EnergyManager::MaxEnergy>("MaxEnergy"),
        MakeField<&EnergyManager::EnergyAddInterval>("EnergyAddInterval"),
        MakeReadOnly<&EnergyManager::RemainingTime>("RemainingTime"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& EnergyManager::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&EnergyManager::OnEnergyChanged>("OnEnergyChanged"),
        MakeOperation<&EnergyManager::PlayGame>("PlayGame"),
        MakeOperation<&EnergyManager::CheckEnergyAddByTime>("CheckEnergyAddByTime"),
        MakeOperation<&EnergyManager::AddEnergyByTime>("AddEnergyByTime"),
    };
    static const OperationTable table{operations};
    return table;
}

const EventTable& EnergyManager::Events() {
    static constexpr WatchableEvent events[] = {
        MakeWatchable<&EnergyManager::EnergyChanged>("EnergyChanged"),
    };
    static const EventTable table{events};
    return table;
}

}  // namespace longshot
