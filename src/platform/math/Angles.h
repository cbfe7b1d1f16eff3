#pragma once

namespace longshot {

// Angles are in degrees throughout. Angle values that are NaN or infinite (a bad number in
// content, say) count as 0, so a broken value turns nothing instead of poisoning a transform.

// Into [0, 360); 360 and 720 give 0.
float WrapAngle360(float degrees);
// Into (-180, 180]; -180 gives 180.
float WrapAngle180(float degrees);
// The shortest signed turn from `from` to `to`, in (-180, 180]; half a turn reads as 180.
float DeltaAngle(float from, float to);
// Clamps an angle in any wrap against limits in (-180, 180] terms: 350 within -20..20 stays 350
// (it is -10), 300 becomes 340 (it is -20). The result keeps the input's wrap, moved by the
// turn that brings it within the limits. When the limits cross, the lower one wins.
float ClampAngle(float degrees, float min, float max);

// Steps `current` towards `target` by at most `maxDelta`, never past it. A negative or NaN step
// or a non-finite target leaves `current` as it is; a non-finite `current` jumps to `target`.
float MoveTowards(float current, float target, float maxDelta);
// `t` is clamped to [0, 1], so the result stays between a and b; exact at both ends.
float Lerp(float a, float b, float t);
// Where `value` lies from a to b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
// NaN gives 0.
float Clamp01(float value);

}  // namespace longshot
