#pragma once

#include <memory>
#include <string>

#include "platform/services/AdTypes.h"
#include "platform/services/BannerAd.h"

namespace longshot {

class SimulatedAdCore;

// A banner of the simulated first network. A load fills it or leaves it empty as the network's
// fill says; the banner raises no events of its own.
class SimulatedBanner final : public BannerAd,
                              public std::enable_shared_from_this<SimulatedBanner> {
  public:
    static constexpr std::string_view kLoadKind = "banner";

    SimulatedBanner(std::weak_ptr<SimulatedAdCore> core, std::string adUnitId, AdSize size,
                    AdCorner corner);

    void LoadAd() override;
    void Show() override { visible_ = !destroyed_; }
    void Hide() override { visible_ = false; }
    void Destroy() override;

    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdCorner corner() const { return corner_; }
    bool loaded() const { return loaded_; }
    bool visible() const { return visible_; }
    bool destroyed() const { return destroyed_; }

  private:
    std::weak_ptr<SimulatedAdCore> core_;
    std::string adUnitId_;
    AdSize size_;
    AdCorner corner_;
    bool loaded_ = false;
    bool visible_ = true;  // a new banner shows as soon as it is filled
    bool destroyed_ = false;
};

}  // namespace longshot
