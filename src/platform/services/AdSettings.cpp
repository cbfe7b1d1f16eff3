#include "platform/services/AdSettings.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/json/JsonNode.h"
#include "platform/log/Log.h"
#include "platform/resources/ResourceLoader.h"

namespace longshot {
namespace {

constexpr std::string_view kFirst = "first";
constexpr std::string_view kSecond = "second";

struct IdKey {
    std::string_view name;
    std::string AdSettings::*member;
};

constexpr std::array<IdKey, 5> kIdKeys{{
    {"GameID", &AdSettings::GameID},
    {"bannerAdId1", &AdSettings::bannerAdId1},
    {"bannerAdId2", &AdSettings::bannerAdId2},
    {"interstitialAdId", &AdSettings::interstitialAdId},
    {"rewardVideoAdId", &AdSettings::rewardVideoAdId},
}};

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

const IdKey* FindIdKey(std::string_view key) {
    for (const auto& id : kIdKeys) {
        if (id.name == key) {
            return &id;
        }
    }
    return nullptr;
}

// "first.fill" → the first network's settings and "fill".
std::optional<std::pair<std::string_view, std::string_view>> SplitNetworkKey(std::string_view key) {
    const auto dot = key.find('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    return std::pair{key.substr(0, dot), key.substr(dot + 1)};
}

bool IsPrintable(std::string_view text) {
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

void ReadValue(AdSettings& settings, const JsonNode& node, const std::string& key,
               std::vector<std::string>& problems) {
    const auto text = node.IsValue() ? node.AsString() : std::nullopt;
    if (!text) {
        problems.push_back(key + ": must be text or a number; keeps its default " +
                           Quoted(settings.ValueText(key)));
        return;
    }
    if (auto error = settings.ApplyOverride(key, *text); !error.empty()) {
        problems.push_back(key + ": " + error + "; keeps its default " +
                           Quoted(settings.ValueText(key)));
    }
}

void ReadNetwork(AdSettings& settings, const JsonNode& document, std::string_view network,
                 std::vector<std::string>& problems) {
    const JsonNode node = document[network];
    if (document.Has(network) && !node.IsObject()) {
        problems.push_back(std::string(network) +
                           ": must be an object; every setting of it keeps its default");
        return;
    }
    for (std::string_view key : AdNetworkSettings::Keys()) {
        const std::string fullKey = std::string(network) + "." + std::string(key);
        if (!node.Has(key)) {
            problems.push_back(fullKey + ": missing; uses the default " +
                               Quoted(settings.ValueText(fullKey)));
            continue;
        }
        ReadValue(settings, node[key], fullKey, problems);
    }
    for (const std::string& member : node.Keys()) {
        const auto known = AdNetworkSettings::Keys();
        if (std::find(known.begin(), known.end(), member) == known.end()) {
            problems.push_back(std::string(network) + "." + member + ": no such setting");
        }
    }
}

}  // namespace

std::span<const std::string_view> AdSettings::Keys() {
    static constexpr std::string_view keys[] = {
        "GameID",          "bannerAdId1",      "bannerAdId2",     "interstitialAdId",
        "rewardVideoAdId", "first.fill",       "first.loadDelay", "first.outcome",
        "second.fill",     "second.loadDelay", "second.outcome",
    };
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
    for (const auto& id : kIdKeys) {
        const std::string key(id.name);
        if (!document.Has(key)) {
            problems.push_back(key + ": missing; uses the default " + Quoted(settings.*id.member));
            continue;
        }
        ReadValue(settings, document[key], key, problems);
    }
    ReadNetwork(settings, document, kFirst, problems);
    ReadNetwork(settings, document, kSecond, problems);
    for (const std::string& member : document.Keys()) {
        if (FindIdKey(member) == nullptr && member != kFirst && member != kSecond) {
            problems.push_back(member + ": no such setting");
        }
    }
    return settings;
}

std::string AdSettings::ApplyOverride(std::string_view key, std::string_view value) {
    if (const IdKey* id = FindIdKey(key)) {
        if (value.empty() || value.size() > kLongestId || !IsPrintable(value)) {
            return Quoted(value) + " is not an id: use 1 to 200 printable characters";
        }
        this->*id->member = std::string(value);
        return {};
    }
    if (auto split = SplitNetworkKey(key)) {
        const auto [network, setting] = *split;
        if (network == kFirst) {
            return first.ApplyOverride(setting, value);
        }
        if (network == kSecond) {
            return second.ApplyOverride(setting, value);
        }
    }
    return "no ad setting " + Quoted(key);
}

std::string AdSettings::ValueText(std::string_view key) const {
    if (const IdKey* id = FindIdKey(key)) {
        return this->*id->member;
    }
    if (auto split = SplitNetworkKey(key)) {
        const auto [network, setting] = *split;
        if (network == kFirst) {
            return first.ValueText(setting);
        }
        if (network == kSecond) {
            return second.ValueText(setting);
        }
    }
    return {};
}

}  // namespace longshot
