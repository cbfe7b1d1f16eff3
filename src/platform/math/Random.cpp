#include "platform/math/Random.h"

namespace longshot {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Reject the top partial block so every value is equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t bits = engine_();
    while (bits >= limit) {
        bits = engine_();
    }
    return static_cast<int>(min + static_cast<std::int64_t>(bits % span));
}

float Random::Value() {
    // 24 random bits fill a float's mantissa exactly.
    return static_cast<float>(engine_() >> 40) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) {
    if (!(max > min)) {
        return min;
    }
    const float value = min + (max - min) * Value();
    return value > max ? max : value;
}

}  // namespace longshot
