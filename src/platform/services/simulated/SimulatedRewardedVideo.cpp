/*
 * Carries one rewarded video from load to reward through the ad core. The core's answer reaches
 * Decide, which sets loaded_ at once but posts the Loaded or LoadFailed event; Show spends a
 * loaded video, and the core reports its end to Ended. Callbacks hold the video weakly, so those
 * that outlive it do nothing.
 */
#include "platform/services/simulated/SimulatedRewardedVideo.h"

#include "platform/log/Log.h"
#include "platform/services/simulated/SimulatedAdCore.h"

namespace longshot {

SimulatedRewardedVideo::SimulatedRewardedVideo(std::weak_ptr<SimulatedAdCore> core)
    : core_(std::move(core)) {}

void SimulatedRewardedVideo::LoadAd(std::string_view adUnitId) {
    if (auto core = core_.lock()) {
        // The id is copied because the view may no longer be valid when the core answers.
        core->StartLoad(kLoadKind,
                        [self = weak_from_this(), id = std::string(adUnitId)](bool filled) {
                            if (auto video = self.lock()) {
                                video->Decide(filled, id);
                            }
                        });
    }
}

void SimulatedRewardedVideo::Decide(bool filled, const std::string& adUnitId) {
    auto core = core_.lock();
    if (!core) {
        return;
    }
    loaded_ = filled && !adUnitId.empty();
    const std::string reason = adUnitId.empty() ? "no ad unit id" : "no fill";
    // The outcome is captured by value, so this event tells of its own load even if another load
    // changes loaded_ before it is delivered.
    core->Post([self = weak_from_this(), loaded = loaded_, reason] {
        auto video = self.lock();
        if (!video) {
            return;
        }
        if (loaded && video->Loaded.HasListeners()) {
            video->Loaded.Raise();
        } else if (!loaded && video->LoadFailed.HasListeners()) {
            video->LoadFailed.Raise(reason);
        }
    });
}

void SimulatedRewardedVideo::Show() {
    auto core = core_.lock();
    if (!core) {
        return;
    }
    if (!loaded_) {
        core->log().Warning("The " + core->networkName() + " has no rewarded video loaded to show");
        return;
    }
    const bool began =
        core->BeginShowing("rewarded video", [self = weak_from_this()](ShowResult result) {
            if (auto video = self.lock()) {
                video->Ended(result);
            }
        });
    // A refused showing leaves the video loaded.
    if (began) {
        loaded_ = false;
    }
}

void SimulatedRewardedVideo::Ended(ShowResult result) {
    if (result == ShowResult::Finished && Rewarded.HasListeners()) {
        Rewarded.Raise();
    }
}

}  // namespace longshot
