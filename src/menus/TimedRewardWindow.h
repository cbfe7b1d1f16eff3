#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event/Event.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/WallClock.h"

namespace longshot {

class Button;
class JsonNode;
class Text;

// One step of a reward schedule: what it pays, in which unit, and how long after claiming it
// the next step becomes claimable.
struct TimedReward {
    int Amount = 0;
    std::string Unit;
    int WaitMinutes = 0;
};

// A window of rewards that become claimable over wall-clock time, one after another in the
// order of a schedule (a JSON resource), starting again at the top after the last. What comes
// next and when is kept in the prefs store, so closing the app does not reset the wait. The
// window does not know what a reward is worth to the game: it raises Claimed and the game
// pays.
//
// Schedule resource: {"Rewards": [{"Amount": 50, "Unit": "Coins", "WaitMinutes": 1440}, …]}.
// An entry without a unit, with a negative amount or wait is skipped with a log line; an empty
// schedule leaves the window idle.
class TimedRewardWindow : public Component {
  public:
    static constexpr std::string_view kTypeName = "TimedRewardWindow";
    // The packaged schedule of the daily-reward window.
    static constexpr std::string_view kDailySchedule = "daily_rewards";

    // Raised by a claim with the reward's amount and unit name.
    Event<int, const std::string&> Claimed;

    std::string Schedule{kDailySchedule};
    // Keys in the prefs store: SaveKey + "Index" (the next step) and SaveKey + "Next" (when it
    // becomes claimable; absent means now).
    std::string SaveKey = "DailyReward";
    // The window's message: the game writes what a claim paid into it.
    Ref<Text> MessageText;
    // The next reward when it is claimable, else the time left until it is.
    Ref<Text> StatusText;
    // Pressable only while a reward is claimable.
    Ref<Button> ClaimBtn;

    // When created: reads the schedule.
    void Awake() override;
    // Once before the first frame, then on every new wall-clock second: status and button.
    void Start() override;
    void Update() override;

    // Pays out the current step if it is due: saves the next step and its time, then raises
    // Claimed. Too early, or with an empty schedule, nothing happens but a log line.
    void Claim();

    const std::vector<TimedReward>& rewards() const { return rewards_; }
    // The usable steps of a schedule document; what is wrong with it goes to `problems`, one
    // line each, naming the entry and field.
    static std::vector<TimedReward> ReadSchedule(const JsonNode& root,
                                                 std::vector<std::string>& problems);
    // The step a claim would pay; empty with an empty schedule.
    std::optional<TimedReward> Current() const;
    bool IsClaimable() const;
    // Zero once claimable.
    std::chrono::seconds TimeLeft() const;

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    void LoadSchedule();
    static std::optional<TimedReward> ReadReward(const JsonNode& entry, const std::string& where,
                                                 std::vector<std::string>& problems);
    std::size_t StepIndex() const;
    std::optional<LocalTime> NextClaimAt() const;
    void Refresh();

    std::vector<TimedReward> rewards_;
    std::optional<LocalTime> shownAt_;
};

}  // namespace longshot
