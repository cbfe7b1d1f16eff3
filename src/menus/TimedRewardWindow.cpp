/*
 * Hands out a repeating series of rewards, each followed by its own wait. Awake reads the schedule
 * from JSON, Start draws the window, and Update redraws it as the wall clock moves. The progress
 * lives in the saved preferences under SaveKey, as the index of the next reward and the time it
 * opens, so it outlasts the window. Claim writes both before it announces the reward.
 */
#include "menus/TimedRewardWindow.h"

#include <algorithm>

#include "economy/LocalTimeText.h"
#include "platform/json/JsonNode.h"
#include "platform/log/Log.h"
#include "platform/save/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace longshot {

namespace {

// h:mm:ss, the hours without a leading zero.
std::string Countdown(std::chrono::seconds left) {
    // Expects a wait of zero or more. 3725 seconds give 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60
    // = 5, so "1:02:05"; hours are not capped at 24.
    const auto total = left.count();
    const auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return std::to_string(total / 3600) + ":" + two(total / 60 % 60) + ":" + two(total % 60);
}

}  // namespace

// Loaded here so that the rewards are in place when Start first draws.
void TimedRewardWindow::Awake() {
    LoadSchedule();
}

void TimedRewardWindow::LoadSchedule() {
    const std::string file = "\"" + Schedule + "\"";
    const auto root = engine().resources().LoadJson(Schedule);  // logs what it cannot read
    std::vector<std::string> problems;
    // An unreadable file leaves an empty list, which the rest of the class treats as nothing to
    // claim.
    rewards_ = root ? ReadSchedule(*root, problems) : std::vector<TimedReward>{};
    for (const std::string& problem : problems) {
        log().Warning(file + ": " + problem);
    }
    if (rewards_.empty()) {
        log().Error("TimedRewardWindow on \"" + gameObject().name() + "\": no reward in " + file +
                    "; nothing can be claimed");
    }
}

// One bad entry does not spoil the schedule: it is reported and left out. The saved index
// therefore counts accepted rewards, not positions in the file; if Rewards[0] is skipped, index 0
// means Rewards[1].
std::vector<TimedReward> TimedRewardWindow::ReadSchedule(const JsonNode& root,
                                                         std::vector<std::string>& problems) {
    std::vector<TimedReward> rewards;
    const JsonNode entries = root["Rewards"];
    if (!entries.IsArray()) {
        problems.push_back("no \"Rewards\" array");
        return rewards;
    }
    for (std::size_t i = 0; i < entries.Count(); ++i) {
        if (auto reward = ReadReward(entries[i], "Rewards[" + std::to_string(i) + "]", problems)) {
            rewards.push_back(std::move(*reward));
        }
    }
    if (rewards.empty()) {
        problems.push_back("no reward to claim");
    }
    return rewards;
}

std::optional<TimedReward> TimedRewardWindow::ReadReward(const JsonNode& entry,
                                                         const std::string& where,
                                                         std::vector<std::string>& problems) {
    const std::optional<int> amount = entry["Amount"].AsInt();
    const std::optional<std::string> unit = entry["Unit"].AsString();
    const std::optional<int> wait = entry["WaitMinutes"].AsInt();
    // Reports one problem and returns nullopt, so an entry with several bad fields is reported for
    // the first of them only.
    const auto skip = [&](std::string_view field, std::string_view why) {
        problems.push_back(where + ": \"" + std::string(field) + "\" " + std::string(why) +
                           "; entry skipped");
        return std::nullopt;
    };
    if (!amount || *amount < 0) {
        return skip("Amount", "is not a whole number of at least 0");
    }
    if (!unit || unit->empty()) {
        return skip("Unit", "is not a name");
    }
    if (!wait || *wait < 0) {
        return skip("WaitMinutes", "is not a whole number of at least 0");
    }
    return TimedReward{*amount, *unit, *wait};
}

void TimedRewardWindow::Start() {
    Refresh();
}

void TimedRewardWindow::Update() {
    // Compared for inequality rather than later, so a clock set back also redraws the window.
    if (engine().wallClock().Now() != shownAt_) {
        Refresh();
    }
}

// Returns 0 for an empty schedule too, where it is not a valid index; callers test rewards_ before
// using it.
std::size_t TimedRewardWindow::StepIndex() const {
    if (rewards_.empty()) {
        return 0;
    }
    const int saved = engine().prefs().GetInt(SaveKey + "Index", 0);
    // A schedule that shrank since the save starts again at its top.
    return saved >= 0 && static_cast<std::size_t>(saved) < rewards_.size()
               ? static_cast<std::size_t>(saved)
               : 0;
}

std::optional<TimedReward> TimedRewardWindow::Current() const {
    if (rewards_.empty()) {
        return std::nullopt;
    }
    return rewards_[StepIndex()];
}

// Nothing saved means no wait, so a new player can claim the first reward at once.
std::optional<LocalTime> TimedRewardWindow::NextClaimAt() const {
    const std::string key = SaveKey + "Next";
    if (!engine().prefs().HasKey(key)) {
        return std::nullopt;
    }
    const std::string text = engine().prefs().GetString(key);
    const auto at = LocalTimeText::Parse(text);
    if (!at) {
        log().Warning("TimedRewardWindow: saved time \"" + text + "\" under \"" + key +
                      "\" cannot be read; the reward is claimable now");
        return std::nullopt;
    }
    // A clock set back must not make the wait longer than the longest step of the schedule.
    int longest = 0;
    for (const TimedReward& reward : rewards_) {
        longest = std::max(longest, reward.WaitMinutes);
    }
    // A saved time nearer than the limit stands: at 10:00 with a longest wait of 60 minutes, 10:45
    // is kept, while 15:00 is read as 11:00.
    return std::min(*at, engine().wallClock().Now() + std::chrono::minutes(longest));
}

std::chrono::seconds TimedRewardWindow::TimeLeft() const {
    const auto at = NextClaimAt();
    const LocalTime now = engine().wallClock().Now();
    // A time already past gives zero rather than a negative wait, which Countdown and IsClaimable
    // rely on.
    return at && *at > now ? std::chrono::duration_cast<std::chrono::seconds>(*at - now)
                           : std::chrono::seconds{0};
}

bool TimedRewardWindow::IsClaimable() const {
    return !rewards_.empty() && TimeLeft() == std::chrono::seconds{0};
}

// Tests the claim again instead of relying on the button's state, since it can also be called by
// name.
void TimedRewardWindow::Claim() {
    if (!IsClaimable()) {
        log().Info("TimedRewardWindow: no reward is claimable yet");
        return;
    }
    const std::size_t index = StepIndex();
    const TimedReward reward = rewards_[index];
    PrefsStore& prefs = engine().prefs();
    // The series wraps round: with 3 rewards, claiming index 2 saves (2 + 1) % 3 = 0.
    prefs.SetInt(SaveKey + "Index", static_cast<int>((index + 1) % rewards_.size()));
    // The wait belongs to the reward just claimed and counts from now, so a late claim moves the
    // next one later as well.
    prefs.SetString(SaveKey + "Next",
                    LocalTimeText::Format(engine().wallClock().Now() +
                                          std::chrono::minutes(reward.WaitMinutes)));
    // Raised after saving, so a handler that looks at this window or claims again meets the new
    // state and not the old reward.
    Claimed.Raise(reward.Amount, reward.Unit);
    Refresh();
}

void TimedRewardWindow::Refresh() {
    // Remembers the moment being drawn; Update compares against it to skip frames in which the
    // clock has not moved.
    shownAt_ = engine().wallClock().Now();
    const bool claimable = IsClaimable();
    if (ClaimBtn) {
        ClaimBtn->SetInteractable(claimable);
    }
    if (!StatusText) {
        return;
    }
    // Tested first because an empty schedule is never claimable and would otherwise show a
    // countdown of "0:00:00".
    if (rewards_.empty()) {
        StatusText->SetText("");
    } else if (claimable) {
        // Current has a value here, because claimable implies a non-empty schedule.
        const TimedReward reward = *Current();
        StatusText->SetText(std::to_string(reward.Amount) + " " + reward.Unit);
    } else {
        StatusText->SetText(Countdown(TimeLeft()));
    }
}

const FieldTable& TimedRewardWindow::Fields() {
    static constexpr Field fields[] = {
        MakeField<&TimedRewardWindow::Schedule>("Schedule"),
        MakeField<&TimedRewardWindow::SaveKey>("SaveKey"),
        MakeField<&TimedRewardWindow::MessageText>("MessageText"),
        MakeField<&TimedRewardWindow::StatusText>("StatusText"),
        MakeField<&TimedRewardWindow::ClaimBtn>("ClaimBtn"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& TimedRewardWindow::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&TimedRewardWindow::Claim>("Claim"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
