#include "platform/services/simulated/AdFill.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/math/Random.h"

namespace longshot {

std::optional<AdFill> AdFill::Parse(std::string_view text) {
    if (text == "always") {
        return Always();
    }
    if (text == "never") {
        return Never();
    }
    double probability = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, probability);
    // The whole text must be a number, so "0.25x" is refused because parsing stops before the end.
    // from_chars also accepts "nan", which would slip past both range comparisons without the
    // isfinite test.
    if (text.empty() || error != std::errc{} || stop != end || !std::isfinite(probability) ||
        probability < 0 || probability > 1) {
        return std::nullopt;
    }
    // "0" and "1" stay probabilities: unlike never and always they use up a draw for each
    // decision.
    return WithProbability(probability);
}

bool AdFill::Decide(Random& random) const {
    switch (mode_) {
        case Mode::Always:
            return true;
        case Mode::Never:
            return false;
        case Mode::Probability:
            // The comparison is strict: with 0.25 a draw of 0.2 fills and a draw of exactly 0.25
            // does not.
            return random.Value() < probability_;
    }
    return false;
}

std::string AdFill::ToText() const {
    switch (mode_) {
        case Mode::Always:
            return "always";
        case Mode::Never:
            return "never";
        case Mode::Probability:
            break;
    }
    // The shortest text that parses back to the same probability.
    std::array<char, 32> buffer{};
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out.
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), probability_);
    return std::string(buffer.data(), written.ptr);
}

}  // namespace longshot
