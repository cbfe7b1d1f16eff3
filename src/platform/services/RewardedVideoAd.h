#pragma once

#include <string>
#include <string_view>

#include "platform/event/Event.h"

namespace longshot {

// The first network's one rewarded video, shared by every ad unit id. Its events are raised on
// the frame loop, at the start of a frame.
class RewardedVideoAd {
  public:
    virtual ~RewardedVideoAd() = default;

    // The player watched the video to its end and has earned the reward.
    Event<> Rewarded;
    Event<> Loaded;
    // Raised with the network's reason when a load finds no video.
    Event<std::string> LoadFailed;

    virtual void LoadAd(std::string_view adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded video; a network shows nothing when none is loaded.
    virtual void Show() = 0;
};

}  // namespace longshot
