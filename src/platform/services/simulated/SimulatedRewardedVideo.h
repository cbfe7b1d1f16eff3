#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/services/AdTypes.h"
#include "platform/services/RewardedVideoAd.h"

namespace longshot {

class SimulatedAdCore;

// The simulated first network's one rewarded video. A video watched to its end (the network's
// outcome "finished", or a manual end with finished) raises Rewarded; skipped and failed ones
// raise nothing.
class SimulatedRewardedVideo final : public RewardedVideoAd,
                                     public std::enable_shared_from_this<SimulatedRewardedVideo> {
  public:
    static constexpr std::string_view kLoadKind = "rewarded video";

    explicit SimulatedRewardedVideo(std::weak_ptr<SimulatedAdCore> core);

    void LoadAd(std::string_view adUnitId) override;
    bool IsLoaded() const override { return loaded_; }
    void Show() override;

  private:
    void Decide(bool filled, const std::string& adUnitId);
    void Ended(ShowResult result);

    std::weak_ptr<SimulatedAdCore> core_;
    bool loaded_ = false;
};

}  // namespace longshot
