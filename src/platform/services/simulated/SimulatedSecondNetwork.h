#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/SecondAdNetwork.h"
#include "platform/services/simulated/AdNetworkSettings.h"
#include "platform/services/simulated/SimulatedAdCore.h"

namespace longshot {

class Log;
class Random;

// A local stand-in for the second network. Once initialised with a game id it keeps one ad in
// store for every placement: it loads one, retries a load that found nothing every
// max(load delay, kRetryDelay) seconds of real time, and loads the next when a shown one ends.
// Show results arrive at the start of the frame after the network decided.
class SimulatedSecondNetwork final : public SecondAdNetwork {
  public:
    static constexpr std::string_view kName = "second network";
    static constexpr std::string_view kLoadKind = "video";
    static constexpr double kRetryDelay = 1.0;

    SimulatedSecondNetwork(AdNetworkSettings settings, Random& random, Log& log);

    void Initialize(std::string_view gameId) override;
    bool IsReady() const override { return ready_; }
    void Show(std::string_view placement) override;

    void Update(double realNow) override { core_.Update(realNow); }
    AdNetworkStatus Status() const override;
    bool EndShowing(ShowResult result) override { return core_.EndShowing(result); }

    const AdNetworkSettings& settings() const { return core_.settings(); }
    bool initialized() const { return !gameId_.empty(); }
    const std::string& gameId() const { return gameId_; }
    std::uint64_t LoadsStarted() const { return core_.loadsStarted(kLoadKind); }

  private:
    void Load(double delay);
    void Decide(bool filled);
    void Report(std::string placement, ShowResult result);

    SimulatedAdCore core_;
    std::string gameId_;
    bool ready_ = false;
};

}  // namespace longshot
