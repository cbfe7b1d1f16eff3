#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AdTypes.h"
#include "platform/services/simulated/AdNetworkSettings.h"

namespace longshot {

class Log;
class Random;

// What one simulated network and its ad objects share: the settings, the real-time clock, the
// fill draws, the full-screen ad on the screen and the queue of callbacks. Nothing reaches
// the game at the moment the network decides: every callback is queued and delivered at the
// start of the next frame, as a network answering from its own thread would be.
class SimulatedAdCore {
  public:
    using Callback = std::function<void()>;
    using LoadDecision = std::function<void(bool filled)>;
    using ShowEnd = std::function<void(ShowResult)>;

    SimulatedAdCore(AdNetworkSettings settings, Random& random, Log& log,
                    std::string_view networkName);

    const AdNetworkSettings& settings() const { return settings_; }
    Log& log() const { return log_; }
    const std::string& networkName() const { return networkName_; }
    // Real seconds as of the latest Update.
    double now() const { return now_; }
    // Loads started so far for one kind of ad ("banner", "interstitial", ...).
    std::uint64_t loadsStarted(std::string_view what) const;

    // The network decides whether this load of `what` fills once `delay` seconds of real time
    // have passed (at once when 0) and tells `decided` in that moment; the decider queues what
    // the game should hear. Loads due together decide in the order they were started.
    void StartLoad(std::string_view what, double delay, LoadDecision decided);
    void StartLoad(std::string_view what, LoadDecision decided) {
        StartLoad(what, settings_.loadDelay, std::move(decided));
    }
    // Delivered at the start of the next frame, in the order posted.
    void Post(Callback callback);
    // First delivers what was queued before this frame, then lets due loads decide (their
    // callbacks wait for the next frame).
    void Update(double realNow);

    // Puts a full-screen ad on the screen; false (with a log line) while another one is up.
    // With a result outcome the ad ends at once and `ended` hears it in the next frame; with
    // "manual" it stays up until EndShowing.
    bool BeginShowing(std::string what, ShowEnd ended);
    // Ends a full-screen ad waiting for its result; false when none waits.
    bool EndShowing(ShowResult result);
    // What is on the screen, until its end has been delivered.
    const std::optional<std::string>& showing() const { return showingWhat_; }

  private:
    struct PendingLoad {
        double due;
        std::uint64_t order;
        LoadDecision decided;
    };

    void DeliverQueued();
    void DecideDueLoads();
    void FinishShowing(ShowResult result);

    AdNetworkSettings settings_;
    Random& random_;
    Log& log_;
    std::string networkName_;
    double now_ = 0;
    std::uint64_t lastLoad_ = 0;
    std::map<std::string, std::uint64_t, std::less<>> loadsStarted_;
    std::vector<PendingLoad> pendingLoads_;  // in start order
    std::vector<Callback> queue_;
    std::optional<std::string> showingWhat_;
    ShowEnd showEnd_;
    bool waitingForResult_ = false;
};

}  // namespace longshot
