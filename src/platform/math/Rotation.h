#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace longshot {

// The game's rotation conventions: left-handed, x right, y up, z forward. A positive turn about
// y swings forward towards +x (yaw right), about x swings forward towards -y (pitch down), about
// z swings right towards up. Euler angles are degrees applied z first, then x, then y, so the
// rotation is Ry * Rx * Rz.
//
// Every function here reads a zero or non-finite quaternion as the identity, and a NaN or
// infinite angle as 0, so bad data turns nothing rather than spreading NaN through a scene.

glm::quat QuaternionFromEuler(glm::vec3 degrees);
// Each angle comes back in [0, 360), with x within 90 of 0 (so in [0, 90] or [270, 360)).
// Looking straight up or down (x at 90 or 270) leaves no separate roll: the whole turn about the
// vertical goes into y and z is 0.
glm::vec3 EulerFromQuaternion(glm::quat q);

// Normalised linear blend that always takes the short way round; t is clamped to [0, 1].
glm::quat Nlerp(glm::quat a, glm::quat b, float t);

// The rotated (0,0,1), (1,0,0) and (0,1,0); always unit length.
glm::vec3 Forward(glm::quat q);
glm::vec3 Right(glm::quat q);
glm::vec3 Up(glm::quat q);

// The rotation whose Forward is `forward` and whose Up leans as far towards `up` as it can.
// A zero or non-finite forward gives the identity. When `up` is zero, non-finite or parallel
// to forward, any Up would do; we take the shortest turn from (0,0,1) to forward, so looking
// straight up has Up (0,0,-1) and straight down has Up (0,0,1).
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0.0f, 1.0f, 0.0f});

// A turn of `degrees` about `axis` (any length); a zero or non-finite axis gives the identity.
glm::quat AngleAxis(float degrees, glm::vec3 axis);
// The smallest turn from a to b, in [0, 180] degrees.
float AngleBetween(glm::quat a, glm::quat b);
// Turns from `from` towards `to` by at most `maxDegrees`, the short way, never past `to`.
// A negative or NaN limit leaves `from` as it is.
glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees);

}  // namespace longshot
