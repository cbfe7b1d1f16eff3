#pragma once

#include <memory>
#include <string>

#include "platform/services/InterstitialAd.h"

namespace longshot {

class SimulatedAdCore;

// An interstitial of the simulated first network. Each load decides anew, so a load that finds
// nothing also empties an interstitial that was loaded.
class SimulatedInterstitial final : public InterstitialAd,
                                    public std::enable_shared_from_this<SimulatedInterstitial> {
  public:
    static constexpr std::string_view kLoadKind = "interstitial";

    SimulatedInterstitial(std::weak_ptr<SimulatedAdCore> core, std::string adUnitId);

    void LoadAd() override;
    bool IsLoaded() const override { return loaded_; }
    void Show() override;

    const std::string& adUnitId() const { return adUnitId_; }

  private:
    void Decide(bool filled);

    std::weak_ptr<SimulatedAdCore> core_;
    std::string adUnitId_;
    bool loaded_ = false;
};

}  // namespace longshot
