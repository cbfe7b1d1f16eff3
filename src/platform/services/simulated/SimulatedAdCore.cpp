/*
 * Runs the clock, the pending loads and the callback queue behind a simulated network. A load
 * waits in pendingLoads_ until Update finds it due, then draws its fill and tells its decider. A
 * full-screen ad goes from BeginShowing through EndShowing to a queued FinishShowing, so its end
 * is delivered by the next Update.
 */
#include "platform/services/simulated/SimulatedAdCore.h"

#include <algorithm>
#include <utility>

#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/time/Time.h"

namespace longshot {

SimulatedAdCore::SimulatedAdCore(AdNetworkSettings settings, Random& random, Log& log,
                                 std::string_view networkName)
    : settings_(settings), random_(random), log_(log), networkName_(networkName) {}

std::uint64_t SimulatedAdCore::loadsStarted(std::string_view what) const {
    const auto found = loadsStarted_.find(what);
    return found != loadsStarted_.end() ? found->second : 0;
}

void SimulatedAdCore::StartLoad(std::string_view what, double delay, LoadDecision decided) {
    auto counted = loadsStarted_.find(what);
    if (counted == loadsStarted_.end()) {
        counted = loadsStarted_.emplace(std::string(what), 0).first;
    }
    ++counted->second;
    ++lastLoad_;
    if (delay <= 0) {
        // Without a delay the decider runs inside this call, before StartLoad returns.
        decided(settings_.fill.Decide(random_));
        return;
    }
    pendingLoads_.push_back({now_ + delay, lastLoad_, std::move(decided)});
}

void SimulatedAdCore::Post(Callback callback) {
    queue_.push_back(std::move(callback));
}

void SimulatedAdCore::Update(double realNow) {
    // The clock never runs backwards: an earlier time leaves now_ as it was.
    now_ = std::max(now_, realNow);
    DeliverQueued();
    DecideDueLoads();
}

void SimulatedAdCore::DeliverQueued() {
    // What these callbacks post goes to the next frame.
    for (auto& callback : std::exchange(queue_, {})) {
        callback();
    }
}

void SimulatedAdCore::DecideDueLoads() {
    // Due loads leave pendingLoads_ before any decider runs, because a decider may start another
    // load and change that list.
    std::vector<PendingLoad> due;
    std::erase_if(pendingLoads_, [&](PendingLoad& load) {
        if (load.due > now_ + kTimeTolerance) {
            return false;
        }
        due.push_back(std::move(load));
        return true;
    });
    // Sorting fixes which load gets which random draw: a load due at 4 decides before one due at
    // 5, even if started later.
    std::stable_sort(due.begin(), due.end(), [](const PendingLoad& a, const PendingLoad& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& load : due) {
        load.decided(settings_.fill.Decide(random_));
    }
}

bool SimulatedAdCore::BeginShowing(std::string what, ShowEnd ended) {
    if (showingWhat_) {
        log_.Warning("The " + networkName_ + " cannot show " + what + " while " + *showingWhat_ +
                     " is on the screen");
        return false;
    }
    showingWhat_ = std::move(what);
    showEnd_ = std::move(ended);
    // Must be set before the switch, since EndShowing refuses when nothing is waiting.
    waitingForResult_ = true;
    switch (settings_.outcome) {
        case ShowOutcome::Finished:
            EndShowing(ShowResult::Finished);
            break;
        case ShowOutcome::Skipped:
            EndShowing(ShowResult::Skipped);
            break;
        case ShowOutcome::Failed:
            EndShowing(ShowResult::Failed);
            break;
        case ShowOutcome::Manual:
            break;
    }
    return true;
}

bool SimulatedAdCore::EndShowing(ShowResult result) {
    if (!showingWhat_ || !waitingForResult_) {
        return false;
    }
    // Cleared at once so a second result is refused while the first is still queued. showingWhat_
    // stays set until delivery, so no other ad can begin in between.
    waitingForResult_ = false;
    Post([this, result] { FinishShowing(result); });
    return true;
}

void SimulatedAdCore::FinishShowing(ShowResult result) {
    showingWhat_.reset();
    // Taken first: the listener may show the next ad.
    ShowEnd ended = std::exchange(showEnd_, nullptr);
    if (ended) {
        ended(result);
    }
}

}  // namespace longshot
