/*
 * Checks the rotation helpers against hand-written axis formulas, glm::angleAxis and worked-out
 * vectors, so that expected values mostly do not come from the functions being tested. Rotations
 * are compared by what they do to the basis vectors, because a quaternion and its negative are the
 * same turn; Euler angles are compared round the circle. The conventions fixed here are degrees,
 * forward along +z, and Euler turns applied z, then x, then y. Each group also feeds in zero, NaN,
 * infinite or unnormalised input and expects a defined result.
 */
#include "platform/math/Rotation.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace longshot {
namespace {

constexpr float kTolerance = 1e-4f;
// Used for results in degrees, which are larger numbers than unit vector components and so carry
// larger rounding errors.
constexpr float kAngleTolerance = 1e-3f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// The sine and cosine of 45 degrees, the component size of a unit vector halfway between two axes.
const float kHalfRoot2 = std::sqrt(0.5f);

const glm::vec3 kRight{1.0f, 0.0f, 0.0f};
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};
const glm::vec3 kForward{0.0f, 0.0f, 1.0f};

std::string Show(glm::vec3 v) {
    std::ostringstream text;
    text << '(' << v.x << ", " << v.y << ", " << v.z << ')';
    return text.str();
}

std::string Show(glm::quat q) {
    std::ostringstream text;
    text << "quat(w " << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ')';
    return text.str();
}

testing::AssertionResult VecNear(glm::vec3 expected, glm::vec3 actual,
                                 float tolerance = kTolerance) {
    const glm::vec3 gap = glm::abs(expected - actual);
    // Written as a test for success: a NaN component makes its comparison false, so it is reported
    // as a failure.
    if (gap.x <= tolerance && gap.y <= tolerance && gap.z <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "expected " << Show(expected) << ", got " << Show(actual);
}

// Two quaternions are the same rotation when they move every basis vector alike; q and -q pass.
testing::AssertionResult SameRotation(glm::quat expected, glm::quat actual,
                                      float tolerance = kTolerance) {
    // Three basis vectors are enough, since a rotation is linear and any other vector is a sum of
    // these.
    for (const glm::vec3 axis : {kRight, kUp, kForward}) {
        if (!VecNear(expected * axis, actual * axis, tolerance)) {
            return testing::AssertionFailure()
                   << "expected " << Show(expected) << ", got " << Show(actual);
        }
    }
    return testing::AssertionSuccess();
}

// Turning a vector does not reveal every length error, so tests whose result must be normalised
// ask for it separately.
testing::AssertionResult IsUnit(glm::quat q) {
    if (std::abs(glm::length(q) - 1.0f) <= kTolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << Show(q) << " has length " << glm::length(q);
}

// Angles compared round the circle, so 359.9999 matches 0.
bool AngleNear(float expected, float actual, float tolerance) {
    // Expecting 0 and reading 359.9999 gives a gap of 359.9999; the other way round is 0.0001, and
    // the smaller of the two counts.
    const float gap = std::fmod(std::abs(expected - actual), 360.0f);
    return std::min(gap, 360.0f - gap) <= tolerance;
}

testing::AssertionResult EulerNear(glm::vec3 expected, glm::vec3 actual,
                                   float tolerance = kAngleTolerance) {
    for (int i = 0; i < 3; ++i) {
        // The range is checked first because the round-the-circle comparison would accept 360 or
        // -10 for 0 or 350. The negated form also rejects NaN.
        if (!(actual[i] >= 0.0f && actual[i] < 360.0f)) {
            return testing::AssertionFailure() << Show(actual) << " is not within [0, 360)";
        }
        if (!AngleNear(expected[i], actual[i], tolerance)) {
            return testing::AssertionFailure()
                   << "expected " << Show(expected) << ", got " << Show(actual);
        }
    }
    return testing::AssertionSuccess();
}

// Single-axis turns written out from the conventions, independent of the code under test.
glm::vec3 TurnAboutX(glm::vec3 v, float degrees) {
    const float c = std::cos(glm::radians(degrees));
    const float s = std::sin(glm::radians(degrees));
    // A positive turn takes up to forward: (0, 1, 0) at 90 degrees becomes (0, 0, 1), so forward
    // itself tips down to -y.
    return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}

glm::vec3 TurnAboutY(glm::vec3 v, float degrees) {
    const float c = std::cos(glm::radians(degrees));
    const float s = std::sin(glm::radians(degrees));
    // A positive turn takes forward to right: (0, 0, 1) at 90 degrees becomes (1, 0, 0).
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

glm::vec3 TurnAboutZ(glm::vec3 v, float degrees) {
    const float c = std::cos(glm::radians(degrees));
    const float s = std::sin(glm::radians(degrees));
    // A positive turn takes right to up: (1, 0, 0) at 90 degrees becomes (0, 1, 0).
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Built straight from glm, so it can serve as an expected value for the functions under test.
glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), kUp);
}
glm::quat Pitch(float degrees) {
    return glm::angleAxis(glm::radians(degrees), kRight);
}

// --- Euler to quaternion ---

TEST(QuaternionFromEuler, SingleAxisTurnsFollowTheConventions) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 input;
        glm::vec3 expected;
    };
    // The last two rows go beyond a full turn: 450 - 360 and -630 + 720 both come to 90, so they
    // must match the plain yaw to the right.
    const Case cases[] = {
        {{0, 0, 0}, kForward, kForward},
        {{0, 90, 0}, kForward, {1, 0, 0}},  // yaw right
        {{0, -90, 0}, kForward, {-1, 0, 0}},
        {{0, 180, 0}, kForward, {0, 0, -1}},
        {{0, 90, 0}, kRight, {0, 0, -1}},
        {{90, 0, 0}, kForward, {0, -1, 0}},  // pitch down
        {{90, 0, 0}, kUp, {0, 0, 1}},
        {{270, 0, 0}, kForward, {0, 1, 0}},
        {{-45, 0, 0}, kForward, {0, kHalfRoot2, kHalfRoot2}},
        {{0, 0, 90}, kRight, {0, 1, 0}},  // roll
        {{0, 0, 90}, kUp, {-1, 0, 0}},
        {{0, 450, 0}, kForward, {1, 0, 0}},
        {{0, -630, 0}, kForward, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.euler) + " on " + Show(c.input));
        const glm::quat q = QuaternionFromEuler(c.euler);
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(VecNear(c.expected, q * c.input));
    }
}

TEST(QuaternionFromEuler, AppliesZThenXThenY) {
    const glm::vec3 cases[] = {{30, 45, 60}, {-15, 200, 300}, {80, -30, 10}, {120, 10, -75}};
    // Three different non-zero components, so that a swapped axis or a wrong sign cannot cancel
    // out as it might on a basis vector.
    const glm::vec3 probe = glm::normalize(glm::vec3{0.3f, -0.5f, 0.8f});
    for (const glm::vec3& euler : cases) {
        SCOPED_TRACE(Show(euler));
        const glm::quat q = QuaternionFromEuler(euler);
        for (const glm::vec3 v : {kRight, kUp, kForward, probe}) {
            // The innermost call acts first: roll, then pitch, then yaw. Turns about different
            // axes do not commute, so any other nesting would disagree for these angles.
            const glm::vec3 expected =
                TurnAboutY(TurnAboutX(TurnAboutZ(v, euler.z), euler.x), euler.y);
            EXPECT_TRUE(VecNear(expected, q * v)) << "on " << Show(v);
        }
    }
}

TEST(QuaternionFromEuler, NonFiniteAnglesCountAsZero) {
    // Only the broken component is replaced; the yaw of 30 beside it has to survive.
    EXPECT_TRUE(SameRotation(QuaternionFromEuler({0, 30, 0}), QuaternionFromEuler({kNaN, 30, 0})));
    EXPECT_TRUE(SameRotation(QuaternionFromEuler({10, 0, 0}), QuaternionFromEuler({10, kInf, 0})));
    EXPECT_TRUE(SameRotation(glm::quat(1, 0, 0, 0), QuaternionFromEuler({kNaN, -kInf, kInf})));
}

// --- Quaternion to Euler ---

TEST(EulerFromQuaternion, RoundTripsReadBackWrapped) {
    struct Case {
        glm::vec3 input;
        glm::vec3 expected;
        // Rows that leave this out use the normal tolerance. The two near the vertical widen it,
        // because there yaw and roll nearly share an axis and small errors in the quaternion grow
        // in the angles.
        float tolerance = kAngleTolerance;
    };
    // Angles come back within [0, 360): -725 + 1080 = 355. Pitch can only read back within 90
    // degrees of level, so 120 returns as 180 - 120 = 60 with yaw and roll both turned by 180.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, 45, 10}, {330, 45, 10}},
        {{370, -725, 400}, {10, 355, 40}},
        {{-45, -90, -135}, {315, 270, 225}},
        {{0, 359.5f, 0}, {0, 359.5f, 0}},
        {{0, 0, 180}, {0, 0, 180}},
        {{0, 180, 0}, {0, 180, 0}},
        {{360, 720, -360}, {0, 0, 0}},
        // A pitch beyond the vertical reads back as the same rotation the other way round.
        {{120, 0, 0}, {60, 180, 180}},
        {{180, 0, 0}, {0, 180, 180}},
        // Close to the vertical, but not at it: roll must survive.
        {{89, 10, 20}, {89, 10, 20}, 2e-3f},
        {{-89.5f, 300, 5}, {270.5f, 300, 5}, 2e-3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.input));
        const glm::quat q = QuaternionFromEuler(c.input);
        const glm::vec3 back = EulerFromQuaternion(q);
        EXPECT_TRUE(EulerNear(c.expected, back, c.tolerance));
        // Reading back may give different numbers from those put in, so the rebuilt rotation is
        // compared as well.
        EXPECT_TRUE(SameRotation(q, QuaternionFromEuler(back)));
    }
}

TEST(EulerFromQuaternion, StraightUpOrDownPutsTheWholeTurnInY) {
    struct Case {
        glm::vec3 input;
        glm::vec3 expected;
    };
    // At a vertical pitch, yaw and roll turn about the same line and only their combination can be
    // recovered. Looking down it is yaw minus roll, 30 - 20 = 10; looking up it is their sum, 30 +
    // 20 = 50. In the last row -10 - 350 = -360, which reads as 0.
    const Case cases[] = {
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},    // looking down, roll undoes
                                        // yaw
        {{-90, 30, 20}, {270, 50, 0}},  // looking up, roll adds to yaw
        {{270, 0, 45}, {270, 45, 0}},
        {{90, 0, 0}, {90, 0, 0}},
        {{450, -10, 350}, {90, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.input));
        const glm::quat q = QuaternionFromEuler(c.input);
        const glm::vec3 back = EulerFromQuaternion(q);
        EXPECT_TRUE(EulerNear(c.expected, back));
        // Roll has to be exactly zero here, not merely close, as the whole turn is assigned to y.
        EXPECT_EQ(0.0f, back.z);
        EXPECT_TRUE(SameRotation(q, QuaternionFromEuler(back)));
    }
}

TEST(EulerFromQuaternion, NormalisesItsInput) {
    const glm::quat q = QuaternionFromEuler({20, 40, 60});
    // Scaling leaves the rotation unchanged, but without normalising first it would change the
    // sines and cosines that the angles are read from.
    EXPECT_TRUE(EulerNear({20, 40, 60}, EulerFromQuaternion(q * 3.0f)));
    EXPECT_TRUE(EulerNear({20, 40, 60}, EulerFromQuaternion(q * 0.01f)));
    EXPECT_TRUE(EulerNear({20, 40, 60}, EulerFromQuaternion(-q)));
}

TEST(EulerFromQuaternion, BrokenQuaternionReadsAsIdentity) {
    EXPECT_TRUE(EulerNear({0, 0, 0}, EulerFromQuaternion(glm::quat(0, 0, 0, 0))));
    // One NaN spoils the whole quaternion: the finite y of 1 beside it is not used, or this would
    // read as a turn.
    EXPECT_TRUE(EulerNear({0, 0, 0}, EulerFromQuaternion(glm::quat(kNaN, 0, 1, 0))));
    EXPECT_TRUE(EulerNear({0, 0, 0}, EulerFromQuaternion(glm::quat(1, kInf, 0, 0))));
}

// --- Nlerp ---

class NlerpTest : public testing::Test {
  protected:
    // The ends are a quarter turn apart, so the middle of the blend is a plain yaw of 45.
    const glm::quat start_ = glm::quat(1, 0, 0, 0);
    const glm::quat end_ = Yaw(90);
};

TEST_F(NlerpTest, BlendsBetweenTheEndsWithTClamped) {
    struct Case {
        float t;
        glm::quat expected;
    };
    // At a quarter, the blend has w = 0.75 + 0.25 * 0.7071 = 0.9268 and y = 0.25 * 0.7071 =
    // 0.1768. Twice the arctangent of y / w is 21.598 degrees, the figure used below. A factor
    // outside 0 to 1 stops at the nearer end, and NaN counts as 0.
    const Case cases[] = {
        {0.0f, start_},
        {1.0f, end_},
        {0.5f, Yaw(45)},
        // Not constant speed: a quarter of the way lands short of 22.5.
        {0.25f, Yaw(21.5982f)},
        {-1.0f, start_},
        {2.0f, end_},
        {kNaN, start_},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("t = " + std::to_string(c.t));
        const glm::quat q = Nlerp(start_, end_, c.t);
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(SameRotation(c.expected, q));
    }
}

TEST_F(NlerpTest, TakesTheShortWayWhenSignsDisagree) {
    // -end_ is the same rotation; blending without the flip would swing the long way round.
    const glm::quat q = Nlerp(start_, -end_, 0.5f);
    EXPECT_TRUE(SameRotation(Yaw(45), q));
    // Yaw(270) has a negative w, cos(135), so it also needs the flip. The short way to it is -90,
    // whose middle is -45.
    EXPECT_TRUE(SameRotation(Yaw(-45), Nlerp(start_, Yaw(270), 0.5f)));
}

TEST_F(NlerpTest, UnnormalisedInputsStillGiveAUnitResult) {
    // The lengths differ by a factor of eight. Normalising only the result would let the longer
    // start dominate the blend and pull it well short of 45, so the inputs have to be normalised
    // first.
    const glm::quat q = Nlerp(start_ * 4.0f, end_ * 0.5f, 0.5f);
    EXPECT_TRUE(IsUnit(q));
    EXPECT_TRUE(SameRotation(Yaw(45), q));
}

// --- Axes ---

TEST(Axes, AreTheRotatedBasisVectors) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
        glm::vec3 right;
        glm::vec3 up;
    };
    const Case cases[] = {
        {{0, 0, 0}, kForward, kRight, kUp},
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, kUp},
        {{90, 0, 0}, {0, -1, 0}, kRight, {0, 0, 1}},
        {{0, 0, 90}, kForward, {0, 1, 0}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.euler));
        const glm::quat q = QuaternionFromEuler(c.euler);
        // The three helpers must agree with turning the matching basis vector by the same
        // quaternion, so each row lists where all three end up.
        EXPECT_TRUE(VecNear(c.forward, Forward(q)));
        EXPECT_TRUE(VecNear(c.right, Right(q)));
        EXPECT_TRUE(VecNear(c.up, Up(q)));
        // Scaling the quaternion must not scale the axes.
        EXPECT_TRUE(VecNear(c.forward, Forward(q * 2.0f)));
    }
}

TEST(Axes, BrokenQuaternionGivesTheIdentityAxes) {
    // Each line breaks the quaternion in a different way, by zero length, NaN or infinity, and
    // checks a different helper.
    EXPECT_TRUE(VecNear(kForward, Forward(glm::quat(0, 0, 0, 0))));
    EXPECT_TRUE(VecNear(kRight, Right(glm::quat(kNaN, 0, 0, 0))));
    EXPECT_TRUE(VecNear(kUp, Up(glm::quat(1, 0, kInf, 0))));
}

// --- LookRotation ---

struct LookCase {
    // Neither input has to be of unit length, and up is only a hint; the expected pair is what the
    // finished rotation gives.
    glm::vec3 forward;
    glm::vec3 up;
    glm::vec3 expectedForward;
    glm::vec3 expectedUp;
};

void ExpectLooks(const LookCase& c) {
    SCOPED_TRACE(Show(c.forward) + " up " + Show(c.up));
    const glm::quat q = LookRotation(c.forward, c.up);
    EXPECT_TRUE(IsUnit(q));
    // Forward and up together settle the whole rotation, as right is perpendicular to both.
    EXPECT_TRUE(VecNear(c.expectedForward, Forward(q)));
    EXPECT_TRUE(VecNear(c.expectedUp, Up(q)));
}

TEST(LookRotation, FacesForwardWithUpLeaningTowardsTheHint) {
    const float r3 = 1.0f / std::sqrt(3.0f);
    // For the forward (1, 1, 1), removing from (0, 1, 0) its part along forward leaves (-1, 2, -1)
    // / 3. Scaled to unit length that is (-1, 2, -1) / sqrt(6), the expected up in that row.
    const float r6 = 1.0f / std::sqrt(6.0f);
    // The hint is used only for its part at right angles to forward: (0, 3, 3) against +z leaves
    // (0, 3, 0), so up is +y. The last two rows are valid directions whose squared length
    // overflows to infinity or underflows to zero in float, and they must not be taken for
    // unusable input.
    const LookCase cases[] = {
        {{0, 0, 1}, kUp, kForward, kUp},
        {{0, 0, -1}, kUp, {0, 0, -1}, kUp},
        {{1, 0, 0}, kUp, {1, 0, 0}, kUp},
        {{-1, 0, 0}, kUp, {-1, 0, 0}, kUp},
        {{0, 0, 5}, kUp, kForward, kUp},
        {{1, 0, 1}, kUp, {kHalfRoot2, 0, kHalfRoot2}, kUp},
        {{1, 1, 0}, kUp, {kHalfRoot2, kHalfRoot2, 0}, {-kHalfRoot2, kHalfRoot2, 0}},
        {{0, -1, 1}, kUp, {0, -kHalfRoot2, kHalfRoot2}, {0, kHalfRoot2, kHalfRoot2}},
        {{1, 1, 1}, kUp, {r3, r3, r3}, {-r6, 2 * r6, -r6}},
        {{0, 0, 1}, {1, 0, 0}, kForward, {1, 0, 0}},
        {{0, 0, 1}, {0, 3, 3}, kForward, kUp},
        {{0, 0, 1}, {0, -1, 0}, kForward, {0, -1, 0}},
        {{1e30f, 0, 0}, kUp, {1, 0, 0}, kUp},
        {{1e-30f, 0, 0}, kUp, {1, 0, 0}, kUp},
    };
    for (const LookCase& c : cases) {
        ExpectLooks(c);
    }
}

TEST(LookRotation, DefaultUpIsWorldUp) {
    EXPECT_TRUE(VecNear(kUp, Up(LookRotation({3, 0, -4}))));
}

TEST(LookRotation, UndoesForwardOfAnUnrolledOrientation) {
    // Roll is 0 throughout, because a forward vector carries no roll and world up restores none. A
    // rolled orientation would not come back the same.
    const glm::vec3 cases[] = {{30, 45, 0}, {-60, 200, 0}, {10, -170, 0}, {0, 90, 0}};
    for (const glm::vec3& euler : cases) {
        SCOPED_TRACE(Show(euler));
        const glm::quat q = QuaternionFromEuler(euler);
        EXPECT_TRUE(SameRotation(q, LookRotation(Forward(q))));
    }
}

TEST(LookRotation, DegenerateInputsStillGiveAValidRotation) {
    // With forward parallel to up, the hint cannot settle the roll. The shortest turn from +z to
    // +y is -90 about x, which carries up to (0, 0, -1). For the opposite direction, -z, every
    // half turn is equally short, and the row fixes the one that keeps up at +y.
    const LookCase cases[] = {
        // No usable forward: identity.
        {{0, 0, 0}, kUp, kForward, kUp},
        {{kNaN, 0, 1}, kUp, kForward, kUp},
        {{kInf, 0, 0}, kUp, kForward, kUp},
        // Forward along up: the shortest turn from (0,0,1).
        {{0, 1, 0}, kUp, {0, 1, 0}, {0, 0, -1}},
        {{0, -3, 0}, kUp, {0, -1, 0}, {0, 0, 1}},
        {{0, 0, -1}, {0, 0, 2}, {0, 0, -1}, kUp},
        {{1, 0, 0}, {-2, 0, 0}, {1, 0, 0}, kUp},
        // No usable up: the same.
        {{1, 0, 0}, {0, 0, 0}, {1, 0, 0}, kUp},
        {{1, 0, 0}, {kNaN, 1, 0}, {1, 0, 0}, kUp},
    };
    for (const LookCase& c : cases) {
        ExpectLooks(c);
    }
}

// --- AngleAxis, AngleBetween, RotateTowards ---

TEST(AngleAxis, TurnsAboutAnyLengthAxis) {
    struct Case {
        float degrees;
        glm::vec3 axis;
        glm::vec3 input;
        glm::vec3 expected;
    };
    // The axis gives only a direction, so (0, 5, 0) acts like (0, 1, 0). A third of a turn about
    // the diagonal (1, 1, 1) sends x to y, y to z and z to x.
    const Case cases[] = {
        {90, kUp, kForward, {1, 0, 0}},
        {90, {0, 5, 0}, kForward, {1, 0, 0}},
        {450, kUp, kForward, {1, 0, 0}},
        {-90, kRight, kForward, {0, 1, 0}},
        {90, kForward, kRight, {0, 1, 0}},
        {120, {1, 1, 1}, kRight, {0, 1, 0}},  // cycles the axes
        {0, {3, -2, 7}, kForward, kForward},
        // No usable axis or angle: identity.
        {90, {0, 0, 0}, kForward, kForward},
        {90, {kNaN, 1, 0}, kForward, kForward},
        {kNaN, kUp, kForward, kForward},
        {kInf, kUp, kForward, kForward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.degrees) + " about " + Show(c.axis));
        const glm::quat q = AngleAxis(c.degrees, c.axis);
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(VecNear(c.expected, q * c.input));
    }
}

TEST(AngleBetween, IsTheSmallestTurnInDegrees) {
    struct Case {
        glm::quat a;
        glm::quat b;
        float expected;
    };
    // Yaw 0 to 270 is 90 because the shorter way counts. In the 0.01 row the cosine of the half
    // angle differs from 1 by about 4e-9, less than a float can hold near 1, so an arccosine alone
    // would return 0.
    const Case cases[] = {
        {Yaw(0), Yaw(0), 0},
        {Yaw(0), Yaw(90), 90},
        {Yaw(90), -Yaw(90), 0},  // same rotation, other sign
        {Yaw(0), Yaw(180), 180},
        {Yaw(0), Yaw(270), 90},
        {Pitch(30), Pitch(-30), 60},
        {Yaw(10), Yaw(10) * 3.0f, 0},
        {Yaw(0), Yaw(0.01f), 0.01f},  // small angles keep their precision
        {Yaw(0), glm::quat(0, 0, 0, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.a) + " to " + Show(c.b));
        const float angle = AngleBetween(c.a, c.b);
        // The usual tolerance would be a tenth of the 0.01 expected in the small-angle row, too
        // loose to show whether precision was kept.
        EXPECT_NEAR(c.expected, angle, c.expected < 1.0f ? 1e-4f : kAngleTolerance);
        // The order of the two arguments must not matter.
        EXPECT_NEAR(angle, AngleBetween(c.b, c.a), kAngleTolerance);
    }
}

TEST(RotateTowards, StepsAtMostTheLimitAndNeverOvershoots) {
    struct Case {
        glm::quat to;
        float maxDegrees;
        glm::quat expected;
    };
    // Every row starts from no turn, so the expected yaw or pitch is the step itself until the
    // target is nearer than the limit. Yaw(270) is reached through negative angles, so a step of
    // 30 gives -30.
    const Case cases[] = {
        {Yaw(90), 30, Yaw(30)},
        {Yaw(90), 90, Yaw(90)},
        {Yaw(90), 200, Yaw(90)},
        {-Yaw(90), 30, Yaw(30)},   // same target, other sign
        {Yaw(270), 30, Yaw(-30)},  // short way
        {Pitch(-60), 15, Pitch(-15)},
        {Yaw(90), kInf, Yaw(90)},
        // A limit that allows no turn leaves the start as it is.
        {Yaw(90), 0, Yaw(0)},
        {Yaw(90), -10, Yaw(0)},
        {Yaw(90), kNaN, Yaw(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.to) + " by " + std::to_string(c.maxDegrees));
        const glm::quat q = RotateTowards(Yaw(0), c.to, c.maxDegrees);
        // Checked even when no step is taken, so the zero, negative and NaN limits must also
        // return a usable rotation.
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(SameRotation(c.expected, q));
    }
}

TEST(RotateTowards, ReachesTheTargetInWholeSteps) {
    const glm::quat target = QuaternionFromEuler({20, 130, -40});
    glm::quat current = QuaternionFromEuler({0, 0, 0});
    const float total = AngleBetween(current, target);
    // Rounded up so that a shorter last step covers the remainder: a total of 134 degrees would
    // take 13 full steps and one of 4.
    const int steps = static_cast<int>(std::ceil(total / 10.0f));
    for (int step = 1; step <= steps; ++step) {
        current = RotateTowards(current, target, 10.0f);
        // The angle left must fall by the full 10 each time, which also shows that the path is the
        // direct one. The lower bound of 0 covers the last step, and the wider tolerance allows
        // for error gathered from feeding each result into the next.
        EXPECT_NEAR(std::max(total - 10.0f * static_cast<float>(step), 0.0f),
                    AngleBetween(current, target), 0.01f)
            << "after step " << step;
    }
    EXPECT_TRUE(SameRotation(target, current));
}

}  // namespace
}  // namespace longshot
