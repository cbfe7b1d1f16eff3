#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/event/Event.h"

namespace longshot {

// The events the driver is watching, each under its own name ("MainParent CoinManager
// CoinChanged"). A watch whose event is gone, with its object, ends by itself.
class EventWatches {
  public:
    // False, and the subscription dropped, when that name is watched already.
    bool Add(std::string name, Subscription subscription);
    // False when that name is not watched.
    bool Remove(std::string_view name);
    bool Watching(std::string_view name);

  private:
    void DropEnded();

    std::map<std::string, Subscription, std::less<>> watches_;
};

}  // namespace longshot
