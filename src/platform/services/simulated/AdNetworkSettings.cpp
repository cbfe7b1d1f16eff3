/*
 * Reads and writes a simulated network's settings as text under three fixed keys. ApplyOverride
 * parses a value completely before storing it, and ValueText gives back text that ApplyOverride
 * accepts for fill and delay.
 */
#include "platform/services/simulated/AdNetworkSettings.h"

#include <array>
#include <charconv>
#include <cmath>

namespace longshot {
namespace {

// Keys, ApplyOverride and ValueText all work from these names, so a new setting needs a branch in
// both methods as well as an entry in the list.
constexpr std::string_view kFill = "fill";
constexpr std::string_view kLoadDelay = "loadDelay";
constexpr std::string_view kOutcome = "outcome";

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

std::span<const std::string_view> AdNetworkSettings::Keys() {
    // Static storage keeps the array alive after the return; the span only points at it.
    static constexpr std::string_view keys[] = {kFill, kLoadDelay, kOutcome};
    return keys;
}

Status AdNetworkSettings::ApplyOverride(std::string_view key, std::string_view value) {
    if (key == kFill) {
        auto parsed = AdFill::Parse(value);
        if (!parsed) {
            return Status::Refused(
                Quoted(value) + " is not a fill: use always, never or a probability from 0 to 1");
        }
        fill = *parsed;
        return Status::Ok();
    }
    if (key == kLoadDelay) {
        double seconds = 0;
        const char* end = value.data() + value.size();
        const auto [stop, error] = std::from_chars(value.data(), end, seconds);
        // Both ends of the range are allowed: "0" and "3600" pass, "3600.5" and "-1" do not.
        // Trailing characters, as in "2s", are refused too. The upper limit is spelled out again
        // in the message below, so the two must change together.
        if (value.empty() || error != std::errc{} || stop != end || !std::isfinite(seconds) ||
            seconds < 0 || seconds > kLongestLoadDelay) {
            return Status::Refused(Quoted(value) +
                                   " is not a load delay: use seconds from 0 to 3600");
        }
        loadDelay = seconds;
        return Status::Ok();
    }
    if (key == kOutcome) {
        auto parsed = ParseShowOutcome(value);
        if (!parsed) {
            return Status::Refused(Quoted(value) +
                                   " is not an outcome: use finished, skipped, failed or manual");
        }
        outcome = *parsed;
        return Status::Ok();
    }
    return Status::Refused("no ad network setting " + Quoted(key));
}

std::string AdNetworkSettings::ValueText(std::string_view key) const {
    if (key == kFill) {
        return fill.ToText();
    }
    if (key == kLoadDelay) {
        // The shortest text that parses back to the same delay.
        std::array<char, 32> buffer{};
        const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), loadDelay);
        return std::string(buffer.data(), written.ptr);
    }
    if (key == kOutcome) {
        return std::string(ToString(outcome));
    }
    return {};
}

}  // namespace longshot
