#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Status.h"
#include "platform/services/simulated/AdNetworkSettings.h"

namespace longshot {

class JsonNode;
class Log;
class ResourceLoader;

// How the two simulated ad networks of a build behave. Packaged as the resource "ads"; the
// command line may override any key. The defaults stand in for a key the resource lacks, with a
// log line. The game's ad unit ids are the game's own business, not the services'.
struct AdSettings {
    static constexpr std::string_view kResource = "ads";

    AdNetworkSettings first;
    AdNetworkSettings second;

    // Every key, as ApplyOverride spells them: "first.fill", "second.loadDelay" and so on. In
    // the resource the settings of a network sit in an object named after it.
    static const std::vector<std::string>& Keys();

    // Reads the resource; a missing or unreadable resource, a missing key or a bad value keeps
    // the default with a log line each.
    static AdSettings Load(const ResourceLoader& resources, Log& log);
    // The same from a parsed document. Each problem (a missing key, a bad value, an unknown
    // member) is one line in `problems`.
    static AdSettings Read(const JsonNode& document, std::vector<std::string>& problems);

    // Sets one key from its text form; a refused value leaves the setting as it was.
    Status ApplyOverride(std::string_view key, std::string_view value);
    // The text form of one key, empty for an unknown key.
    std::string ValueText(std::string_view key) const;
};

}  // namespace longshot
