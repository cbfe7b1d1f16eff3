#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/Status.h"
#include "platform/services/AdTypes.h"
#include "platform/services/simulated/AdFill.h"

namespace longshot {

// How one simulated ad network behaves. The defaults are a network that never fills, answers
// at once and lets every full-screen ad it shows finish.
struct AdNetworkSettings {
    // Longer load delays are refused: nobody waits an hour for an ad.
    static constexpr double kLongestLoadDelay = 3600;

    // Whether a load finds an ad.
    AdFill fill = AdFill::Never();
    // Seconds of real time between a load request and the network's answer.
    double loadDelay = 0;
    // How a shown full-screen ad ends.
    ShowOutcome outcome = ShowOutcome::Finished;

    // "fill", "loadDelay", "outcome".
    static std::span<const std::string_view> Keys();
    // Sets one setting from its text form; a refused value leaves the setting as it was.
    Status ApplyOverride(std::string_view key, std::string_view value);
    // The text form of one setting, empty for an unknown key.
    std::string ValueText(std::string_view key) const;
};

}  // namespace longshot
