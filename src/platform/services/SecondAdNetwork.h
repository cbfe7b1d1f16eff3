#pragma once

#include <string>
#include <string_view>

#include "platform/event/Event.h"
#include "platform/services/AdNetworkStatus.h"
#include "platform/services/AdTypes.h"

namespace longshot {

// The network the game addresses by placement name once it is initialised with the game's id.
// Show results reach the game on the frame loop: Update, called at the start of every frame,
// delivers what arrived since the last one.
class SecondAdNetwork {
  public:
    virtual ~SecondAdNetwork() = default;

    // Raised with the placement and how its ad ended; the network's listener.
    Event<std::string, ShowResult> ShowFinished;

    virtual void Initialize(std::string_view gameId) = 0;
    // Whether an ad waits for the default placement.
    virtual bool IsReady() const = 0;
    // Shows an ad for the placement; ShowFinished tells how it ended (failed when none was
    // ready).
    virtual void Show(std::string_view placement) = 0;

    // Called by the engine at the start of every frame with the real time in seconds.
    virtual void Update(double realNow) = 0;
    virtual AdNetworkStatus Status() const = 0;
    // Ends a full-screen ad that waits for its result (a simulated network set to "manual");
    // false when none waits.
    virtual bool EndShowing(ShowResult result) = 0;
};

}  // namespace longshot
