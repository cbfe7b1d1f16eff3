/*
 * Tables of inputs and expected results for the scalar angle and blend helpers, each run through
 * one loop that names the failing row with SCOPED_TRACE. Besides ordinary values, the tables pin
 * down the edges: which end of a wrap range is included, what equal or crossed limits give, and
 * what NaN and infinity turn into. EXPECT_NEAR fails on a NaN result, so a row with a broken input
 * also proves that the NaN does not leak out.
 */
#include "platform/math/Angles.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace longshot {
namespace {

constexpr float kTolerance = 1e-4f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct UnaryCase {
    float input;
    float expected;
};

struct PairCase {
    float a;
    float b;
    float expected;
};

std::string Describe(float a) {
    return std::to_string(a);
}
std::string Describe(float a, float b) {
    return std::to_string(a) + ", " + std::to_string(b);
}

TEST(WrapAngle360, LandsInZeroTo360) {
    // Whole turns are removed in either direction: 725 - 720 = 5 and -725 + 1080 = 355. For 1e9
    // the remainder is 1000000000 - 2777777 * 360 = 280. The -1e-7 row is the trap: adding 360
    // rounds to exactly 360 in float, which is outside the range and has to become 0.
    const UnaryCase cases[] = {
        {0, 0},      {-0.0f, 0},  {90, 90},    {359.5f, 359.5f}, {360, 0},  {720, 0},
        {725, 5},    {-90, 270},  {-180, 180}, {180, 180},       {-360, 0}, {-720, 0},
        {-725, 355}, {1e9f, 280}, {-1e-7f, 0}, {kNaN, 0},        {kInf, 0}, {-kInf, 0},
    };
    for (const UnaryCase& c : cases) {
        SCOPED_TRACE(Describe(c.input));
        const float wrapped = WrapAngle360(c.input);
        EXPECT_NEAR(c.expected, wrapped, kTolerance);
        EXPECT_GE(wrapped, 0.0f);
        EXPECT_LT(wrapped, 360.0f);
        // Negative zero passes the >= 0 check above, so the sign bit is tested on its own.
        EXPECT_FALSE(std::signbit(wrapped));
    }
}

TEST(WrapAngle180, LandsInMinus180To180) {
    // The range is open at -180 and closed at 180, so both half turns read as 180, while 190
    // becomes 190 - 360 = -170.
    const UnaryCase cases[] = {
        {0, 0},      {180, 180},       {-180, 180},        {540, 180}, {-540, 180}, {190, -170},
        {-190, 170}, {179.5f, 179.5f}, {-179.5f, -179.5f}, {360, 0},   {720, 0},    {-90, -90},
        {270, -90},  {kNaN, 0},        {kInf, 0},          {-kInf, 0},
    };
    for (const UnaryCase& c : cases) {
        SCOPED_TRACE(Describe(c.input));
        const float wrapped = WrapAngle180(c.input);
        EXPECT_NEAR(c.expected, wrapped, kTolerance);
        EXPECT_GT(wrapped, -180.0f);
        EXPECT_LE(wrapped, 180.0f);
    }
}

TEST(DeltaAngle, IsTheShortestSignedTurn) {
    // The turn goes from the first angle to the second: from 10 to 350 is 340, which wraps to -20.
    // An exact half turn is +180 whichever way it is asked for. A non-finite angle counts as 0, so
    // 10 to infinity gives -10.
    const PairCase cases[] = {
        {10, 350, -20}, {350, 10, 20},  {0, 180, 180},    {0, -180, 180},  {180, 0, 180},
        {90, 270, 180}, {720, 10, 10},  {-720, -10, -10}, {30, 30, 0},     {1e6f, 1e6f + 90, 90},
        {0, 179, 179},  {0, 181, -179}, {kNaN, 10, 10},   {10, kInf, -10},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(Describe(c.a, c.b));
        EXPECT_NEAR(c.expected, DeltaAngle(c.a, c.b), kTolerance);
    }
}

TEST(ClampAngle, ClampsInAnyWrapAndKeepsTheInputWrap) {
    struct Case {
        float degrees;
        float min;
        float max;
        float expected;
    };
    // Limits are compared with the wrapped angle, but the result stays in the input's own turn:
    // 390 is 30, 10 past the limit, so the answer is 390 - 10 = 380 and not 20. A non-finite input
    // counts as 0 and is then clamped, which is why infinity within 5 to 20 gives 5.
    const Case cases[] = {
        {350, -20, 20, 350},  // -10: inside
        {300, -20, 20, 340},  // -60: clamps to -20
        {-10, -20, 20, -10},     {-60, -20, 20, -20}, {10, -20, 20, 10},  {30, -20, 20, 20},
        {390, -20, 20, 380},  // 30: clamps to 20
        {-20, -20, 20, -20},     {20, -20, 20, 20},   {180, -20, 20, 20}, {170, -170, 170, 170},
        {-175, -170, 170, -170}, {0, 10, -10, 10},  // crossed limits: the lower wins
        {kNaN, -20, 20, 0},      {kInf, 5, 20, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.degrees) + " within " + Describe(c.min, c.max));
        EXPECT_NEAR(c.expected, ClampAngle(c.degrees, c.min, c.max), kTolerance);
    }
}

TEST(MoveTowards, StepsWithoutOvershooting) {
    struct Case {
        float current;
        float target;
        float maxDelta;
        float expected;
    };
    // The step is a size without direction, so -2 towards -8 by 2.5 gives -4.5. An infinite step
    // is usable and lands on the target.
    const Case cases[] = {
        {0, 10, 3, 3},
        {10, 0, 3, 7},
        {0, 10, 20, 10},
        {0, 3, 3, 3},
        {5, 5, 1, 5},
        {-2, -8, 2.5f, -4.5f},
        {0, 10, kInf, 10},
        // Unusable steps or targets stay put; a broken current recovers at the target.
        {0, 10, -3, 0},
        {0, 10, 0, 0},
        {0, 10, kNaN, 0},
        {4, kNaN, 1, 4},
        {4, kInf, 1, 4},
        {kNaN, 7, 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.current, c.target) + " by " + Describe(c.maxDelta));
        EXPECT_NEAR(c.expected, MoveTowards(c.current, c.target, c.maxDelta), kTolerance);
    }
}

TEST(Lerp, BlendsWithTClamped) {
    struct Case {
        float a;
        float b;
        float t;
        float expected;
    };
    // A NaN factor acts as 0 and gives the start value.
    const Case cases[] = {
        {0, 10, 0.5f, 5}, {0, 10, 0, 0},        {0, 10, 1, 10},    {0, 10, -1, 0},
        {0, 10, 2, 10},   {10, 0, 0.25f, 7.5f}, {-4, 4, 0.75f, 2}, {0, 10, kNaN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.a, c.b) + " at " + Describe(c.t));
        EXPECT_NEAR(c.expected, Lerp(c.a, c.b, c.t), kTolerance);
    }
    // The far end is hit exactly, even where a + (b - a) * t would round away from it.
    EXPECT_EQ(0.1f, Lerp(1e8f, 0.1f, 1.0f));
}

TEST(InverseLerp, FindsTheBlendFactorClamped) {
    struct Case {
        float a;
        float b;
        float value;
        float expected;
    };
    // The ends may run downwards: (2.5 - 10) / (0 - 10) = 0.75. Equal ends have no width to divide
    // by and give 0, whatever the value.
    const Case cases[] = {
        {0, 10, 5, 0.5f}, {10, 0, 2.5f, 0.75f}, {0, 10, 0, 0},  {0, 10, 10, 1},   {0, 10, 15, 1},
        {0, 10, -5, 0},   {5, 5, 5, 0},         {5, 5, 100, 0}, {0, 10, kNaN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.a, c.b) + " value " + Describe(c.value));
        EXPECT_NEAR(c.expected, InverseLerp(c.a, c.b, c.value), kTolerance);
    }
}

TEST(Clamp01, KeepsWithinZeroToOne) {
    const UnaryCase cases[] = {
        {-1, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {2, 1}, {kNaN, 0}, {kInf, 1}, {-kInf, 0},
    };
    for (const UnaryCase& c : cases) {
        SCOPED_TRACE(Describe(c.input));
        EXPECT_EQ(c.expected, Clamp01(c.input));
    }
}

}  // namespace
}  // namespace longshot
