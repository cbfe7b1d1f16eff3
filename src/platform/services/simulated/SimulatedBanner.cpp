/*
 * Holds a banner's state and asks the shared core to decide its loads. The core is held weakly, so
 * loading after the network is gone does nothing.
 */
#include "platform/services/simulated/SimulatedBanner.h"

#include "platform/services/simulated/SimulatedAdCore.h"

namespace longshot {

SimulatedBanner::SimulatedBanner(std::weak_ptr<SimulatedAdCore> core, std::string adUnitId,
                                 AdSize size, AdCorner corner)
    : core_(std::move(core)), adUnitId_(std::move(adUnitId)), size_(size), corner_(corner) {}

void SimulatedBanner::LoadAd() {
    auto core = core_.lock();
    if (!core || destroyed_) {
        return;
    }
    // The weak handle lets a pending load outlive its banner. A banner destroyed meanwhile stays
    // unloaded, and one without an ad unit id never fills.
    core->StartLoad(kLoadKind, [self = weak_from_this()](bool filled) {
        if (auto banner = self.lock(); banner && !banner->destroyed_) {
            banner->loaded_ = filled && !banner->adUnitId_.empty();
        }
    });
}

void SimulatedBanner::Destroy() {
    destroyed_ = true;
    visible_ = false;
    loaded_ = false;
}

}  // namespace longshot
