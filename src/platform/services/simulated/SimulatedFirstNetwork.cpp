/*
 * Creates the first network's ad objects around one shared core, which does the timing, fill draws
 * and full-screen handling. Callers own the banners and interstitials; the network keeps weak
 * handles to them, which Status locks to report what is visible or loaded.
 */
#include "platform/services/simulated/SimulatedFirstNetwork.h"

#include "platform/services/simulated/SimulatedAdCore.h"
#include "platform/services/simulated/SimulatedBanner.h"
#include "platform/services/simulated/SimulatedInterstitial.h"
#include "platform/services/simulated/SimulatedRewardedVideo.h"

namespace longshot {
namespace {

template <typename T>
void ForgetReleased(std::vector<std::weak_ptr<T>>& handles) {
    std::erase_if(handles, [](const std::weak_ptr<T>& handle) { return handle.expired(); });
}

}  // namespace

// The rewarded video is built from core_, so core_ has to be initialised before it.
SimulatedFirstNetwork::SimulatedFirstNetwork(AdNetworkSettings settings, Random& random, Log& log)
    : core_(std::make_shared<SimulatedAdCore>(settings, random, log, kName)),
      rewardedVideo_(std::make_shared<SimulatedRewardedVideo>(core_)) {}

SimulatedFirstNetwork::~SimulatedFirstNetwork() = default;

std::shared_ptr<BannerAd> SimulatedFirstNetwork::CreateBanner(std::string adUnitId, AdSize size,
                                                              AdCorner corner) {
    auto banner = std::make_shared<SimulatedBanner>(core_, std::move(adUnitId), size, corner);
    // Handles whose ads have been released are dropped on each creation, which keeps the list from
    // growing with every banner ever made.
    ForgetReleased(banners_);
    banners_.push_back(banner);
    return banner;
}

std::shared_ptr<InterstitialAd> SimulatedFirstNetwork::CreateInterstitial(std::string adUnitId) {
    auto interstitial = std::make_shared<SimulatedInterstitial>(core_, std::move(adUnitId));
    ForgetReleased(interstitials_);
    interstitials_.push_back(interstitial);
    return interstitial;
}

// The reference is to the network's own video object and must not be used once the network is
// gone.
RewardedVideoAd& SimulatedFirstNetwork::RewardedVideo() {
    return *rewardedVideo_;
}

void SimulatedFirstNetwork::Update(double realNow) {
    core_->Update(realNow);
}

AdNetworkStatus SimulatedFirstNetwork::Status() const {
    AdNetworkStatus status;
    for (const auto& handle : banners_) {
        auto banner = handle.lock();
        if (banner && banner->visible()) {
            // A visible banner without an ad is still listed, for example as "banner top-right
            // (empty)". Hidden and destroyed ones are left out.
            status.showing.push_back("banner " + std::string(ToString(banner->corner())) +
                                     (banner->loaded() ? "" : " (empty)"));
        }
    }
    // An ended full-screen ad is still reported until the core has delivered its result.
    if (core_->showing()) {
        status.showing.push_back(*core_->showing());
    }
    for (const auto& handle : interstitials_) {
        if (auto interstitial = handle.lock(); interstitial && interstitial->IsLoaded()) {
            status.loaded.emplace_back("interstitial");
            // One loaded interstitial is enough: three loaded ones still give a single
            // "interstitial" entry.
            break;
        }
    }
    if (rewardedVideo_->IsLoaded()) {
        status.loaded.emplace_back("rewarded video");
    }
    return status;
}

bool SimulatedFirstNetwork::EndShowing(ShowResult result) {
    return core_->EndShowing(result);
}

const AdNetworkSettings& SimulatedFirstNetwork::settings() const {
    return core_->settings();
}

std::uint64_t SimulatedFirstNetwork::LoadsStarted(std::string_view kind) const {
    return core_->loadsStarted(kind);
}

}  // namespace longshot
