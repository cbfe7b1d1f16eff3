#include "platform/math/Rotation.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include "platform/math/Angles.h"

namespace longshot {
namespace {

constexpr glm::vec3 kRightAxis{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kUpAxis{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kForwardAxis{0.0f, 0.0f, 1.0f};

// Below this cosine of the pitch, yaw and roll share one axis and float noise would pick an
// arbitrary split between them; about 0.01 degrees from straight up or down.
constexpr float kGimbalCosine = 2e-4f;
// Below this sine of the angle between forward and up, the up hint no longer fixes a roll.
constexpr float kParallelSine = 1e-4f;

const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

bool IsFinite(const glm::quat& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

glm::quat UnitOrIdentity(const glm::quat& q) {
    if (!IsFinite(q)) {
        return kIdentity;
    }
    const float length = glm::length(q);
    if (!(length > 0.0f) || !std::isfinite(length)) {
        return kIdentity;
    }
    return q / length;
}

// Unit vector along v, or nothing for a zero or non-finite v. Scaling by the largest component
// first keeps very long and very short vectors from overflowing or underflowing.
std::optional<glm::vec3> Direction(glm::vec3 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
        return std::nullopt;
    }
    const float largest = std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
    if (!(largest > 0.0f)) {
        return std::nullopt;
    }
    return glm::normalize(v / largest);
}

float RadiansOf(float degrees) {
    return glm::radians(WrapAngle180(degrees));
}

float DegreesIn360(float radians) {
    return WrapAngle360(glm::degrees(radians));
}

// glm matrices are indexed column first.
float At(const glm::mat3& m, int row, int column) {
    return m[column][row];
}

glm::quat ShortestTurnFromForward(glm::vec3 to) {
    const float cosine = glm::dot(kForwardAxis, to);
    if (cosine < -1.0f + 1e-6f) {
        // Facing backwards: turn about the vertical so Up stays up.
        return glm::angleAxis(glm::pi<float>(), kUpAxis);
    }
    const glm::vec3 axis = glm::cross(kForwardAxis, to);
    return glm::normalize(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

}  // namespace

glm::quat QuaternionFromEuler(glm::vec3 degrees) {
    const glm::quat aboutX = glm::angleAxis(RadiansOf(degrees.x), kRightAxis);
    const glm::quat aboutY = glm::angleAxis(RadiansOf(degrees.y), kUpAxis);
    const glm::quat aboutZ = glm::angleAxis(RadiansOf(degrees.z), kForwardAxis);
    return glm::normalize(aboutY * aboutX * aboutZ);
}

glm::vec3 EulerFromQuaternion(glm::quat q) {
    // For M = Ry * Rx * Rz: row 1 is (cos x sin z, cos x cos z, -sin x), column 2 is
    // (sin y cos x, -sin x, cos y cos x).
    const glm::mat3 m = glm::mat3_cast(UnitOrIdentity(q));
    const float sinX = std::clamp(-At(m, 1, 2), -1.0f, 1.0f);
    const float cosX = std::hypot(At(m, 1, 0), At(m, 1, 1));
    if (cosX < kGimbalCosine) {
        // With z = 0, M00 = cos y and M20 = -sin y whichever way the pitch points.
        const float x = sinX > 0.0f ? 90.0f : 270.0f;
        return {x, DegreesIn360(std::atan2(-At(m, 2, 0), At(m, 0, 0))), 0.0f};
    }
    // atan2 rather than asin keeps the pitch accurate close to straight up or down.
    return {DegreesIn360(std::atan2(sinX, cosX)),
            DegreesIn360(std::atan2(At(m, 0, 2), At(m, 2, 2))),
            DegreesIn360(std::atan2(At(m, 1, 0), At(m, 1, 1)))};
}

glm::quat Nlerp(glm::quat a, glm::quat b, float t) {
    const float weight = Clamp01(t);
    const glm::quat from = UnitOrIdentity(a);
    glm::quat to = UnitOrIdentity(b);
    if (glm::dot(from, to) < 0.0f) {
        to = -to;
    }
    return UnitOrIdentity(from * (1.0f - weight) + to * weight);
}

glm::vec3 Forward(glm::quat q) {
    return UnitOrIdentity(q) * kForwardAxis;
}

glm::vec3 Right(glm::quat q) {
    return UnitOrIdentity(q) * kRightAxis;
}

glm::vec3 Up(glm::quat q) {
    return UnitOrIdentity(q) * kUpAxis;
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    const std::optional<glm::vec3> f = Direction(forward);
    if (!f) {
        return kIdentity;
    }
    const std::optional<glm::vec3> upHint = Direction(up);
    if (upHint) {
        const glm::vec3 right = glm::cross(*upHint, *f);
        if (glm::length(right) > kParallelSine) {
            const glm::vec3 r = glm::normalize(right);
            const glm::vec3 u = glm::cross(*f, r);
            return UnitOrIdentity(glm::quat_cast(glm::mat3(r, u, *f)));
        }
    }
    return ShortestTurnFromForward(*f);
}

glm::quat AngleAxis(float degrees, glm::vec3 axis) {
    const std::optional<glm::vec3> unitAxis = Direction(axis);
    if (!unitAxis) {
        return kIdentity;
    }
    return glm::angleAxis(RadiansOf(degrees), *unitAxis);
}

float AngleBetween(glm::quat a, glm::quat b) {
    const glm::quat relative = glm::conjugate(UnitOrIdentity(a)) * UnitOrIdentity(b);
    const float sinHalf = glm::length(glm::vec3(relative.x, relative.y, relative.z));
    // atan2 rather than acos stays accurate for small angles; |w| picks the short way.
    return glm::degrees(2.0f * std::atan2(sinHalf, std::abs(relative.w)));
}

glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
    const glm::quat start = UnitOrIdentity(from);
    const glm::quat end = UnitOrIdentity(to);
    if (!(maxDegrees > 0.0f)) {
        return start;
    }
    const float angle = AngleBetween(start, end);
    if (angle <= maxDegrees) {
        return end;
    }
    // glm::slerp flips the sign of `end` itself when that is the shorter way.
    return UnitOrIdentity(glm::slerp(start, end, maxDegrees / angle));
}

}  // namespace longshot
