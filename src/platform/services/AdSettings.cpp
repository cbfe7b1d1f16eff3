/*
 * Turns the packaged JSON document into settings for both networks and gives text access to single
 * settings by dotted key. Load fetches the document and logs the problems that Read collects; Read
 * starts from default settings and overwrites just the values that are accepted, so one bad entry
 * does not cost the others theirs. The kNetworks table ties each network name to its member, and
 * the reader, the key list and the keyed accessors all go through it.
 */
#include "platform/services/AdSettings.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/json/JsonNode.h"
#include "platform/log/Log.h"
#include "platform/resources/ResourceLoader.h"

namespace longshot {
namespace {

// Pairs a name with a pointer to member, so the same table serves whichever AdSettings object it
// is applied to.
struct NetworkKey {
    std::string_view name;
    AdNetworkSettings AdSettings::*member;
};

// Each name is both the member name in the document and the part of a key before the dot. A row
// added here is picked up by Keys, Read, ApplyOverride and ValueText.
constexpr NetworkKey kNetworks[] = {
    {"first", &AdSettings::first},
    {"second", &AdSettings::second},
};

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

const NetworkKey* FindNetwork(std::string_view name) {
    const auto found =
        std::find_if(std::begin(kNetworks), std::end(kNetworks),
                     [name](const NetworkKey& network) { return network.name == name; });
    return found != std::end(kNetworks) ? found : nullptr;
}

bool IsNetworkSetting(std::string_view key) {
    const auto known = AdNetworkSettings::Keys();
    return std::find(known.begin(), known.end(), key) != known.end();
}

// "first.fill" → the first network and "fill".
std::optional<std::pair<const NetworkKey*, std::string_view>> SplitKey(std::string_view key) {
    // Splits at the first dot and checks only the network. "first.nope" therefore passes, and the
    // network's own settings have to judge "nope".
    const auto dot = key.find('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    const NetworkKey* network = FindNetwork(key.substr(0, dot));
    if (network == nullptr) {
        return std::nullopt;
    }
    // The second half is a view into the caller's key and must not outlive it.
    return std::pair{network, key.substr(dot + 1)};
}

void ReadValue(AdNetworkSettings& settings, const JsonNode& node, std::string_view key,
               const std::string& fullKey, std::vector<std::string>& problems) {
    // A node that is no plain value and a value without a text form both end up as nullopt and
    // share the report below.
    const auto text = node.IsValue() ? node.AsString() : std::nullopt;
    if (!text) {
        // Read began with a fresh AdSettings and this key has not been applied, so ValueText still
        // gives the default.
        problems.push_back(fullKey + ": must be text or a number; keeps its default " +
                           Quoted(settings.ValueText(key)));
        return;
    }
    if (const Status applied = settings.ApplyOverride(key, *text); !applied) {
        // The wording relies on a refused override leaving the setting untouched.
        problems.push_back(fullKey + ": " + applied.why() + "; keeps its default " +
                           Quoted(settings.ValueText(key)));
    }
}

void ReadNetwork(AdNetworkSettings& settings, const JsonNode& document, std::string_view network,
                 std::vector<std::string>& problems) {
    const JsonNode node = document[network];
    // Only a member that is present with the wrong kind gets a single line for the whole network.
    // An absent one goes on to the loop, so its settings are reported one by one.
    if (document.Has(network) && !node.IsObject()) {
        problems.push_back(std::string(network) +
                           ": must be an object; every setting of it keeps its default");
        return;
    }
    for (std::string_view key : AdNetworkSettings::Keys()) {
        const std::string fullKey = std::string(network) + "." + std::string(key);
        if (!node.Has(key)) {
            problems.push_back(fullKey + ": missing; uses the default " +
                               Quoted(settings.ValueText(key)));
            continue;
        }
        ReadValue(settings, node[key], key, fullKey, problems);
    }
    // The loop above goes from known keys to the document; this one goes back from the document to
    // the known keys, which catches misspelt settings. They are reported and otherwise ignored.
    for (const std::string& member : node.Keys()) {
        if (!IsNetworkSetting(member)) {
            problems.push_back(std::string(network) + "." + member + ": no such setting");
        }
    }
}

}  // namespace

const std::vector<std::string>& AdSettings::Keys() {
    // Built once, on first use. The order follows kNetworks and then the settings' own key order,
    // so every "first." key comes before the "second." ones.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all;
        for (const NetworkKey& network : kNetworks) {
            for (std::string_view key : AdNetworkSettings::Keys()) {
                all.push_back(std::string(network.name) + "." + std::string(key));
            }
        }
        return all;
    }();
    return keys;
}

AdSettings AdSettings::Load(const ResourceLoader& resources, Log& log) {
    auto document = resources.LoadJson(kResource);
    if (!document) {
        log.Warning(
            "The ad settings \"ads\" could not be read; every ad setting keeps its "
            "default");
        return AdSettings{};
    }
    std::vector<std::string> problems;
    AdSettings settings = Read(*document, problems);
    for (const auto& problem : problems) {
        log.Warning("ads: " + problem);
    }
    return settings;
}

AdSettings AdSettings::Read(const JsonNode& document, std::vector<std::string>& problems) {
    AdSettings settings;
    if (!document.IsObject()) {
        problems.push_back("the top level must be an object; every setting keeps its default");
        return settings;
    }
    for (const NetworkKey& network : kNetworks) {
        ReadNetwork(settings.*network.member, document, network.name, problems);
    }
    for (const std::string& member : document.Keys()) {
        if (FindNetwork(member) == nullptr) {
            problems.push_back(member + ": no such setting");
        }
    }
    return settings;
}

Status AdSettings::ApplyOverride(std::string_view key, std::string_view value) {
    if (auto split = SplitKey(key)) {
        const auto [network, setting] = *split;
        return (this->*network->member).ApplyOverride(setting, value);
    }
    return Status::Refused("no ad setting " + Quoted(key));
}

std::string AdSettings::ValueText(std::string_view key) const {
    if (auto split = SplitKey(key)) {
        const auto [network, setting] = *split;
        return (this->*network->member).ValueText(setting);
    }
    return {};
}

}  // namespace longshot
