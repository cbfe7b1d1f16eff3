/*
 * Exercises the one instance that DataManager keeps for its type: how a query creates it, how a
 * second component gives way to the first, and how dontDestroy carries it through a scene load.
 * The cases build objects on the fixture's engine and call Step() where a destruction has to take
 * effect before the result is read. The last case turns to DataManager's coin label, a counter
 * separate from the balance that CoinManager stores.
 */
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "economy/CoinManager.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

namespace longshot {
namespace {

class SingletonTest : public testing::GameFixture {};

TEST_F(SingletonTest, InstanceQueryCreatesAnObjectNamedAfterTheType) {
    // The overload without an engine only looks the instance up, so this has to run before the
    // call that creates one.
    EXPECT_EQ(DataManager::Instance(), nullptr);
    DataManager& created = DataManager::Instance(engine());
    EXPECT_EQ(created.gameObject().name(), "DataManager");
    EXPECT_EQ(&DataManager::Instance(engine()), &created);
    EXPECT_EQ(DataManager::Instance(), &created);
}

TEST_F(SingletonTest, ASecondInstanceDestroysItsOwnObject) {
    GameObject& first = engine().CreateObject("First");
    DataManager& recorded = first.AddComponent<DataManager>();
    GameObject& second = engine().CreateObject("Second");
    second.AddComponent<DataManager>();
    Step();
    EXPECT_EQ(engine().FindIncludingInactive("Second"), nullptr);
    EXPECT_EQ(DataManager::Instance(), &recorded);
    // The instance is forgotten with its object, so a later one is welcome.
    engine().Destroy(first);
    Step();
    EXPECT_EQ(DataManager::Instance(), nullptr);
}

TEST_F(SingletonTest, DontDestroyLiftsTheInstanceOutAndKeepsItAcrossLoads) {
    engine().scenes().Register("Next", [](Engine&) {});
    GameObject& parent = engine().CreateObject("Parent");
    GameObject& holder = engine().CreateObject("Holder");
    holder.SetParent(&parent);
    {
        // The batch holds Awake back until the closing brace, so dontDestroy is already set when
        // the component acts on it.
        Engine::AwakeBatch batch(engine());
        holder.AddComponent<DataManager>().dontDestroy = true;
    }
    EXPECT_EQ(holder.parent(), nullptr);
    engine().scenes().LoadScene("Next");
    Step();
    EXPECT_EQ(engine().Find("Holder"), &holder);
    EXPECT_EQ(engine().Find("Parent"), nullptr);
}

TEST_F(SingletonTest, AddCoinsCountsIntoItsLabelNotTheBalance) {
    GameObject& host = engine().CreateObject("Host");
    CoinManager& coins = host.AddComponent<CoinManager>();
    DataManager& data = host.AddComponent<DataManager>();
    Text& label = engine().CreateObject("CoinsLabel").AddComponent<Text>();
    data.txtCoins = RefTo(label);
    data.AddCoins(5);
    data.AddCoins(5);
    EXPECT_EQ(label.text(), "10");
    EXPECT_EQ(coins.Coin(), 0);
    EXPECT_FALSE(prefs().HasKey("UserCoin"));

    // 10 coins are already counted, so the plain sum would overflow; the count stops at the limit
    // instead.
    data.AddCoins(INT32_MAX);
    EXPECT_EQ(data.coinsAmount, INT32_MAX);
    EXPECT_EQ(label.text(), "2147483647");
}

}  // namespace
}  // namespace longshot
