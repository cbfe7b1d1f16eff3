#pragma once

namespace longshot {

// A banner of the first network, made by FirstAdNetwork::CreateBanner with its ad unit id, size
// and corner. Releasing the last handle destroys it.
class BannerAd {
  public:
    virtual ~BannerAd() = default;

    // Asks for an ad to fill the banner (an empty request: no targeting).
    virtual void LoadAd() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Takes the banner off the screen for good; later calls do nothing.
    virtual void Destroy() = 0;
};

}  // namespace longshot
