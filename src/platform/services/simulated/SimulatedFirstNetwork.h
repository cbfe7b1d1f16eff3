#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/FirstAdNetwork.h"
#include "platform/services/simulated/AdNetworkSettings.h"

namespace longshot {

class Log;
class Random;
class SimulatedAdCore;
class SimulatedBanner;
class SimulatedInterstitial;
class SimulatedRewardedVideo;

// A local stand-in for the first network: fill, load delay and the end of shown ads come from
// its settings, fill draws from the engine's seeded generator, and every callback arrives at
// the start of the frame after the network decided.
class SimulatedFirstNetwork final : public FirstAdNetwork {
  public:
    static constexpr std::string_view kName = "first network";

    SimulatedFirstNetwork(AdNetworkSettings settings, Random& random, Log& log);
    ~SimulatedFirstNetwork() override;

    std::shared_ptr<BannerAd> CreateBanner(std::string adUnitId, AdSize size,
                                           AdCorner corner) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(std::string adUnitId) override;
    RewardedVideoAd& RewardedVideo() override;

    void Update(double realNow) override;
    AdNetworkStatus Status() const override;
    bool EndShowing(ShowResult result) override;

    const AdNetworkSettings& settings() const;
    // Loads asked for so far: "banner", "interstitial" or "rewarded video".
    std::uint64_t LoadsStarted(std::string_view kind) const;

  private:
    std::shared_ptr<SimulatedAdCore> core_;
    std::shared_ptr<SimulatedRewardedVideo> rewardedVideo_;
    // Handles belong to the game; the network only looks at the live ones.
    std::vector<std::weak_ptr<SimulatedBanner>> banners_;
    std::vector<std::weak_ptr<SimulatedInterstitial>> interstitials_;
};

}  // namespace longshot
