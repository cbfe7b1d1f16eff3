/*
 * Tests the event type on its own: listeners run in the order they subscribed, and a handle keeps
 * its listener subscribed for as long as it lives. Most cases change the list of listeners, or
 * destroy the event, from inside a running raise, and pin down who is still called.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/event/Event.h"

namespace longshot {
namespace {

using ::testing::ElementsAre;

TEST(EventTest, ListenersRunInSubscriptionOrderWithTheValue) {
    Event<int> changed;
    std::vector<std::string> heard;
    EXPECT_FALSE(changed.HasListeners());
    changed.Raise(1);  // nobody listens: nothing happens
    auto a = changed.Subscribe([&](int v) { heard.push_back("a" + std::to_string(v)); });
    auto b = changed.Subscribe([&](int v) { heard.push_back("b" + std::to_string(v)); });
    EXPECT_TRUE(changed.HasListeners());
    changed.Raise(250);
    EXPECT_THAT(heard, ElementsAre("a250", "b250"));
}

TEST(EventTest, DroppingTheHandleUnsubscribes) {
    Event<> ping;
    int calls = 0;
    {
        // The handle lives only in this block, so leaving the block unsubscribes and the next
        // raise isn't counted.
        auto subscription = ping.Subscribe([&] { ++calls; });
        ping.Raise();
    }
    ping.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ping.HasListeners());
}

TEST(EventTest, UnsubscribingDuringARaiseIsSafe) {
    Event<> ping;
    std::vector<std::string> heard;
    // Declared before the first listener, which captures it by reference, and filled in only
    // afterwards.
    Subscription second;
    auto first = ping.Subscribe([&] {
        heard.push_back("first");
        second.Reset();  // a later listener leaves before its turn: it is skipped
    });
    second = ping.Subscribe([&] { heard.push_back("second"); });
    Subscription self;
    self = ping.Subscribe([&] {
        heard.push_back("self");
        self.Reset();  // leaving while running
    });
    ping.Raise();
    ping.Raise();
    // The first raise runs first and self, since second was dropped before its turn. By the second
    // raise self has left too, so first runs alone.
    EXPECT_THAT(heard, ElementsAre("first", "self", "first"));
}

TEST(EventTest, SubscribingDuringARaiseHearsOnlyTheNextOne) {
    Event<> ping;
    std::vector<std::string> heard;
    // Empty until the first raise, so the listener subscribes once and not again on the second
    // raise.
    std::optional<Subscription> late;
    auto first = ping.Subscribe([&] {
        heard.push_back("first");
        if (!late) {
            late = ping.Subscribe([&] { heard.push_back("late"); });
        }
    });
    ping.Raise();
    ping.Raise();
    EXPECT_THAT(heard, ElementsAre("first", "first", "late"));
}

TEST(EventTest, ListenerMayDestroyTheEventsOwner) {
    struct Owner {
        Event<int> changed;
    };
    auto owner = std::make_unique<Owner>();
    std::vector<int> heard;
    auto killer = owner->changed.Subscribe([&](int v) {
        heard.push_back(v);
        owner.reset();
    });
    auto after = owner->changed.Subscribe([&](int v) { heard.push_back(v + 1); });
    owner->changed.Raise(7);
    EXPECT_EQ(owner, nullptr);
    // The first listener hears 7 and destroys the event, yet the raise goes on to the second,
    // which records 7 + 1 = 8. A raise therefore can't depend on its event still existing.
    EXPECT_THAT(heard, ElementsAre(7, 8));
    // Handles outliving their event unsubscribe harmlessly.
    killer.Reset();
    EXPECT_FALSE(after.active());
}

}  // namespace
}  // namespace longshot
