/*
 * Wraps, compares and steps angles and blends plain numbers. The angle functions rest on
 * WrapAngle360, which turns non-finite input into 0.
 */
#include "platform/math/Angles.h"

#include <cmath>

namespace longshot {

float WrapAngle360(float degrees) {
    if (!std::isfinite(degrees)) {
        return 0.0f;
    }
    // fmod keeps the sign of its input: -750 leaves -30, which the shift turns into 330.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // A tiny negative angle rounds up to 360 when shifted.
    if (wrapped >= 360.0f) {
        wrapped = 0.0f;
    }
    // Adding +0 turns -0 into 0.
    return wrapped + 0.0f;
}

float WrapAngle180(float degrees) {
    const float wrapped = WrapAngle360(degrees);
    return wrapped > 180.0f ? wrapped - 360.0f : wrapped;
}

// From 350 to 10 the difference is -340, which wraps to a turn of 20.
float DeltaAngle(float from, float to) {
    // Wrapping each side first keeps precision when the inputs are many turns large.
    return WrapAngle180(WrapAngle360(to) - WrapAngle360(from));
}

float ClampAngle(float degrees, float min, float max) {
    // WrapAngle180 would cope with a bad value, but the original degrees are also added in the
    // return.
    if (!std::isfinite(degrees)) {
        degrees = 0.0f;
    }
    const float wrapped = WrapAngle180(degrees);
    float clamped = wrapped;
    if (clamped > max) {
        clamped = max;
    }
    if (clamped < min) {
        clamped = min;
    }
    return degrees + (clamped - wrapped);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (!std::isfinite(target) || !(maxDelta > 0.0f)) {
        return current;
    }
    if (!std::isfinite(current)) {
        return target;
    }
    const float gap = target - current;
    // Returning target itself makes the last step land exactly, without rounding error.
    if (std::abs(gap) <= maxDelta) {
        return target;
    }
    return current + std::copysign(maxDelta, gap);
}

float Lerp(float a, float b, float t) {
    return std::lerp(a, b, Clamp01(t));
}

float InverseLerp(float a, float b, float value) {
    // Guards the division; reversed ends still work, as 7.5 from 10 to 0 gives 0.25.
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

float Clamp01(float value) {
    // The negated comparison also catches NaN.
    if (!(value > 0.0f)) {
        return 0.0f;
    }
    return value < 1.0f ? value : 1.0f;
}

}  // namespace longshot
