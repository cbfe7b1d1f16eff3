#pragma once

#include <memory>
#include <string>

#include "platform/services/AdNetworkStatus.h"
#include "platform/services/AdTypes.h"
#include "platform/services/BannerAd.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/RewardedVideoAd.h"

namespace longshot {

// The network the game addresses by ad unit id: banners, interstitials and its one rewarded
// video. Whatever thread a real network answers on, its events reach the game on the frame
// loop: Update, called at the start of every frame, delivers what arrived since the last one.
class FirstAdNetwork {
  public:
    virtual ~FirstAdNetwork() = default;

    virtual std::shared_ptr<BannerAd> CreateBanner(std::string adUnitId, AdSize size,
                                                   AdCorner corner) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(std::string adUnitId) = 0;
    // The network's single rewarded video; it lives as long as the network.
    virtual RewardedVideoAd& RewardedVideo() = 0;

    // Called by the engine at the start of every frame with the real time in seconds.
    virtual void Update(double realNow) = 0;
    virtual AdNetworkStatus Status() const = 0;
    // Ends a full-screen ad that waits for its result (a simulated network set to "manual");
    // false when none waits.
    virtual bool EndShowing(ShowResult result) = 0;
};

}  // namespace longshot
