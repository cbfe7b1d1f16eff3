#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/simulated/AdNetworkSettings.h"

namespace longshot {

class JsonNode;
class Log;
class ResourceLoader;

// The ads configuration of a build: the ad unit ids and the game id the manager asks the
// networks for, and how the two simulated networks behave. Packaged as the resource "ads";
// the command line may override any key. The defaults below stand in for a key the resource
// lacks, with a log line.
struct AdSettings {
    static constexpr std::string_view kResource = "ads";
    static constexpr std::size_t kLongestId = 200;

    // The game's id on the second network.
    std::string GameID = "longshot-local";
    // First network ad unit ids.
    std::string bannerAdId1 = "local/banner-top-right";
    std::string bannerAdId2 = "local/banner-bottom-right";
    std::string interstitialAdId = "local/interstitial";
    std::string rewardVideoAdId = "local/rewarded-video";
    AdNetworkSettings first;
    AdNetworkSettings second;

    // Every key, as the resource and ApplyOverride spell them: the ids by their names, the
    // network settings as "first.fill", "second.loadDelay" and so on.
    static std::span<const std::string_view> Keys();

    // Reads the resource; a missing or unreadable resource, a missing key or a bad value keeps
    // the default with a log line each.
    static AdSettings Load(const ResourceLoader& resources, Log& log);
    // The same from a parsed document. Each problem (a missing key, a bad value, an unknown
    // member) is one line in `problems`.
    static AdSettings Read(const JsonNode& document, std::vector<std::string>& problems);

    // Sets one key from its text form. Returns why it was refused, empty on success; a refused
    // value leaves the setting as it was.
    std::string ApplyOverride(std::string_view key, std::string_view value);
    // The text form of one key, empty for an unknown key.
    std::string ValueText(std::string_view key) const;
};

}  // namespace longshot
