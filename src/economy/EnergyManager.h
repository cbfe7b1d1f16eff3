#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/event/Event.h"
#include "platform/event/EventTable.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Component.h"
#include "platform/time/WallClock.h"

namespace longshot {

// The energy balance and its refill clock. Starting a mission spends a point; points come back
// one per EnergyAddInterval minutes of real time up to MaxEnergy. The clock rests on a saved
// reference time, so it keeps counting while the app is closed or paused; while the app runs, a
// call on real time wakes the manager when the next point is due. The device clock decides how
// many points are due: the timed call only says when to look.
class EnergyManager : public Component {
  public:
    static constexpr std::string_view kTypeName = "EnergyManager";
    static constexpr std::string_view kEnergyKey = "UserEnergy";
    // The reference time as LocalTimeText, or kClockStopped; absent also means stopped.
    static constexpr std::string_view kReferenceKey = "PrevDatee";
    static constexpr std::string_view kClockStopped = "nope";
    static constexpr std::string_view kTimedCall = "AddEnergyByTime";
    static constexpr float kDefaultInterval = 10.0f;
    // Longer intervals are refused: their seconds would not fit the timed call.
    static constexpr float kLongestInterval = 1.0e6f;

    using EnergyDelegate = Event<int>;

    // The cap, and the balance of a first run.
    int MaxEnergy = 5;
    // Minutes of real time per refilled point; a value that is not a positive number up to
    // kLongestInterval counts as kDefaultInterval, with a log line.
    float EnergyAddInterval = kDefaultInterval;

    // Raised after every write of Energy with the balance just stored.
    EnergyDelegate EnergyChanged;

    int Energy() const { return _energy; }
    // Stores the value, capped at MaxEnergy (reaching the cap stops the clock), saves it and
    // announces it. There is no lower bound: callers check the balance before they spend.
    void SetEnergy(int energy);
    void OnEnergyChanged();

    // Whole seconds of real time until the next timed point; 0 while the clock is stopped. Every
    // label reads the same value, however many show it.
    int RemainingTime() const;

    // Spends one point for a mission start, unchecked, and brings the clock up to date.
    void PlayGame();
    // Adds the points due since the reference time, moves the reference time on by them and arms
    // the timed call for the rest of the current interval. A reference time after now (the
    // device clock was set back) or one that cannot be read restarts the interval from now.
    void CheckEnergyAddByTime();
    // The timed call: the same count, logging the time when it paid a point.
    void AddEnergyByTime();

    // Reads the saved balance (a full one on a first run) through Energy, then checks the clock.
    void Awake() override;
    // Coming back to the foreground catches up on the time spent away.
    void OnApplicationPause(bool paused) override;

    static const FieldTable& Fields();
    static const OperationTable& Operations();
    static const EventTable& Events();

  private:
    LocalTime ReferenceTime(LocalTime now);
    LocalTime RestartReference(LocalTime now);
    void MoveReference(LocalTime reference, LocalTime now);
    std::int64_t IntervalSeconds();
    void ArmTimedCall(std::int64_t delaySeconds);
    void StopTimedCall();

    int _energy = 0;
    // Real time (unscaled seconds) at which the timed call is due; empty when none is armed.
    std::optional<double> nextPointAt_;
};

}  // namespace longshot
