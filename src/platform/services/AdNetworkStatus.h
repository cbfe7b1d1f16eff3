#pragma once

#include <string>
#include <vector>

namespace longshot {

// What a network has on the screen and in store right now, in words ("banner top-right",
// "interstitial", "rewarded video"), for the driver's view of the ads.
struct AdNetworkStatus {
    std::vector<std::string> showing;
    std::vector<std::string> loaded;
};

}  // namespace longshot
