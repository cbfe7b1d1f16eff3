/*
 * Runs the same saving, announcing and restart checks on the coin and the diamond balance, then
 * tests the clamped addition by itself. A BalanceKind wraps one manager in functions that add,
 * read, write and listen through a plain Component, so the test bodies name neither manager. The
 * suite takes its kinds as function pointers, and the saved values are read back directly from the
 * prefs by key.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "economy/CoinManager.h"
#include "economy/DiamondManager.h"
#include "economy/SaturatingAdd.h"
#include "support/GameFixture.h"

namespace longshot {
namespace {

using ::testing::ElementsAre;

// The two balances behave alike apart from their names and keys; each case runs on both.
struct BalanceKind {
    const char* key;
    std::function<Component&(GameObject&)> add;
    std::function<int(Component&)> read;
    std::function<void(Component&, int)> write;
    // The handler keeps a reference to the vector, so the vector has to outlive the subscription;
    // the tests declare it first for that reason.
    std::function<Subscription(Component&, std::vector<int>&)> listen;
};

BalanceKind Coins() {
    // The casts in these functions are unchecked, so read, write and listen may only be given the
    // component that add of the same kind returned.
    return {"UserCoin", [](GameObject& o) -> Component& { return o.AddComponent<CoinManager>(); },
            [](Component& c) { return static_cast<CoinManager&>(c).Coin(); },
            [](Component& c, int v) { static_cast<CoinManager&>(c).SetCoin(v); },
            [](Component& c, std::vector<int>& heard) {
                return static_cast<CoinManager&>(c).CoinChanged.Subscribe(
                    [&heard](int v) { heard.push_back(v); });
            }};
}

BalanceKind Diamonds() {
    return {"UserDiamond",
            [](GameObject& o) -> Component& { return o.AddComponent<DiamondManager>(); },
            [](Component& c) { return static_cast<DiamondManager&>(c).Diamond(); },
            [](Component& c, int v) { static_cast<DiamondManager&>(c).SetDiamond(v); },
            [](Component& c, std::vector<int>& heard) {
                return static_cast<DiamondManager&>(c).DiamondChanged.Subscribe(
                    [&heard](int v) { heard.push_back(v); });
            }};
}

class BalanceTest : public testing::GameFixture,
                    public ::testing::WithParamInterface<BalanceKind (*)()> {
  protected:
    BalanceKind kind = GetParam()();
    // Each call creates another Host with another manager, so a test keeps the reference and calls
    // again only after Restart().
    Component& Manager() { return kind.add(engine().CreateObject("Host")); }
};

TEST_P(BalanceTest, FirstRunReadsZeroAndAnnouncesNothing) {
    std::vector<int> heard;
    Component& manager = Manager();
    // Listening starts before the first frame, so an announcement made during startup would be
    // recorded.
    auto subscription = kind.listen(manager, heard);
    Step();
    EXPECT_EQ(kind.read(manager), 0);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(prefs().HasKey(kind.key));
}

TEST_P(BalanceTest, EveryWriteIsSavedAndAnnouncedUnchanged) {
    std::vector<int> heard;
    Component& manager = Manager();
    auto subscription = kind.listen(manager, heard);
    kind.write(manager, 250);
    EXPECT_EQ(prefs().GetInt(kind.key), 250);
    kind.write(manager, 250);  // the same value again is written and announced again
    kind.write(manager, -5);
    EXPECT_EQ(prefs().GetInt(kind.key), -5);
    EXPECT_THAT(heard, ElementsAre(250, 250, -5));

    // After Reset() the write of 7 still happens, but the list must stay as it was.
    subscription.Reset();
    kind.write(manager, 7);
    EXPECT_THAT(heard, ElementsAre(250, 250, -5));
}

TEST_P(BalanceTest, ARestartResumesFromTheLastWrite) {
    kind.write(Manager(), 250);
    Restart();
    EXPECT_EQ(kind.read(Manager()), 250);
}

INSTANTIATE_TEST_SUITE_P(Managers, BalanceTest, ::testing::Values(&Coins, &Diamonds));

// The first two rows are ordinary sums, the next four stop at a limit from either side. The last
// adds the two extremes, which fits in an int and gives -1 without clamping.
TEST(SaturatingAddTest, StopsAtTheLimits) {
    const struct {
        int balance, amount, expected;
    } cases[] = {
        {250, 500, 750},        {0, -5, -5},
        {INT_MAX, 1, INT_MAX},  {INT_MAX - 10, 500, INT_MAX},
        {INT_MIN, -1, INT_MIN}, {INT_MIN + 3, -10, INT_MIN},
        {INT_MAX, INT_MIN, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaturatingAdd(c.balance, c.amount), c.expected) << c.balance << " + " << c.amount;
    }
}

}  // namespace
}  // namespace longshot
