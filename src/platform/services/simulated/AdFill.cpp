#include "platform/services/simulated/AdFill.h"

#include <charconv>
#include <cmath>
#include <sstream>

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
    if (text.empty() || error != std::errc{} || stop != end || !std::isfinite(probability) ||
        probability < 0 || probability > 1) {
        return std::nullopt;
    }
    return WithProbability(probability);
}

bool AdFill::Decide(Random& random) const {
    switch (mode_) {
        case Mode::Always:
            return true;
        case Mode::Never:
            return false;
        case Mode::Probability:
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
    std::ostringstream text;
    text << probability_;
    return text.str();
}

}  // namespace longshot
