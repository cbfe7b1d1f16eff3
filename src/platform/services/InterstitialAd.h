#pragma once

#include <string>

#include "platform/event/Event.h"

namespace longshot {

// A full-screen ad of the first network for one ad unit id. Its events are raised on the
// frame loop, at the start of a frame.
class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;

    // Raised with the network's reason when a load finds no ad.
    Event<std::string> LoadFailed;

    // Asks for an ad (an empty request: no targeting).
    virtual void LoadAd() = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded ad; a network shows nothing when none is loaded.
    virtual void Show() = 0;
};

}  // namespace longshot
