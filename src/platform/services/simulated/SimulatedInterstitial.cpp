/*
 * Takes one interstitial from load to show by way of the ad core. LoadAd asks for a fill, Decide
 * stores the answer in loaded_ and Show uses it up. The ad holds the core weakly and the callbacks
 * hold the ad weakly, so whichever goes first, what is left does nothing.
 */
#include "platform/services/simulated/SimulatedInterstitial.h"

#include "platform/log/Log.h"
#include "platform/services/simulated/SimulatedAdCore.h"

namespace longshot {

SimulatedInterstitial::SimulatedInterstitial(std::weak_ptr<SimulatedAdCore> core,
                                             std::string adUnitId)
    : core_(std::move(core)), adUnitId_(std::move(adUnitId)) {}

void SimulatedInterstitial::LoadAd() {
    if (auto core = core_.lock()) {
        core->StartLoad(kLoadKind, [self = weak_from_this()](bool filled) {
            if (auto interstitial = self.lock()) {
                interstitial->Decide(filled);
            }
        });
    }
}

void SimulatedInterstitial::Decide(bool filled) {
    auto core = core_.lock();
    if (!core) {
        return;
    }
    // A filled load with an empty ad unit id still counts as failed.
    loaded_ = filled && !adUnitId_.empty();
    if (loaded_) {
        return;
    }
    const std::string reason = adUnitId_.empty() ? "no ad unit id" : "no fill";
    core->Post([self = weak_from_this(), reason] {
        auto interstitial = self.lock();
        if (interstitial && interstitial->LoadFailed.HasListeners()) {
            interstitial->LoadFailed.Raise(reason);
        }
    });
}

void SimulatedInterstitial::Show() {
    auto core = core_.lock();
    if (!core) {
        return;
    }
    if (!loaded_) {
        core->log().Warning("The " + core->networkName() + " has no interstitial loaded to show");
        return;
    }
    // If the core refuses the showing, loaded_ stays true and Show can be tried again.
    if (core->BeginShowing("interstitial", [](ShowResult) {})) {
        loaded_ = false;
    }
}

}  // namespace longshot
