/*
 * Checks that a seed fixes the sequence, that both the int and float forms of Range exclude their
 * upper bound, and that an empty range gives its minimum.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/math/Random.h"

namespace longshot {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42);
    Random b(42);
    Random c(43);
    std::vector<int> fromA, fromB, fromC;
    for (int i = 0; i < 20; ++i) {
        fromA.push_back(a.Range(0, 1000));
        fromB.push_back(b.Range(0, 1000));
        fromC.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
}

TEST(RandomTest, RangesStayInsideTheirBoundsAndReachBothEnds) {
    Random random(7);
    std::set<int> seen;
    // With only five possible integers, 2000 draws leave practically no chance of missing one, and
    // the fixed seed makes the outcome repeatable.
    for (int i = 0; i < 2000; ++i) {
        const int value = random.Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        seen.insert(value);
        const float f = random.Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LT(f, 2.5f);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(RandomTest, EmptyRangesGiveTheirMinimum) {
    Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    // Reversed bounds count as empty too, so the first argument comes back.
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
}

}  // namespace
}  // namespace longshot
