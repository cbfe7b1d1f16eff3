/*
 * Tests that events can be found by name at run time and listened to as text, without the listener
 * knowing their argument types. A sample station publishes a table of its events; the fixture
 * looks one up, subscribes to it on the station and collects the text that arrives with each
 * raise. The table must also describe the argument kinds and give handles that end with the event.
 */
#include "platform/event/EventTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace longshot {
namespace {

enum class Weather { Clear, Fog };

// The argument only picks the overload by type; its value isn't read. The names must stand in the
// order of the enumerators for each value to print as its own name.
std::span<const std::string_view> EnumNames(Weather) {
    // Static because the returned span only points at the array, which has to outlive the call.
    static constexpr std::string_view names[] = {"Clear", "Fog"};
    return names;
}

// As an event argument this shows as its Name alone: Town{"Saltmere", 3} becomes Saltmere, and the
// Id is left out.
struct Town {
    std::string Name;
    int Id = 0;

    static const FieldTable& Fields() {
        static constexpr Field fields[] = {MakeField<&Town::Name>("Name"),
                                           MakeField<&Town::Id>("Id")};
        static const FieldTable table{fields};
        return table;
    }
};

// Has no Name, so its text lists the fields instead, as in {Wind=0.25}.
struct Reading {
    float Wind = 0;

    static const FieldTable& Fields() {
        static constexpr Field fields[] = {MakeField<&Reading::Wind>("Wind")};
        static const FieldTable table{fields};
        return table;
    }
};

// One event of each argument form the text listeners treat differently.
struct Station {
    Event<> Opened;
    Event<int> CountChanged;
    Event<const Town&> TownChanged;
    Event<const Reading&> Measured;
    Event<Weather, bool> WeatherChanged;
    Event<const std::string&, float> Noted;

    static const EventTable& Events() {
        static constexpr WatchableEvent events[] = {
            MakeWatchable<&Station::Opened>("Opened"),
            MakeWatchable<&Station::CountChanged>("CountChanged"),
            MakeWatchable<&Station::TownChanged>("TownChanged"),
            MakeWatchable<&Station::Measured>("Measured"),
            MakeWatchable<&Station::WeatherChanged>("WeatherChanged"),
            MakeWatchable<&Station::Noted>("Noted"),
        };
        // Built on the first call and shared by all stations: the table describes the type, and
        // the instance is passed in when subscribing.
        static const EventTable table{events};
        return table;
    }
};

class EventTableTest : public testing::Test {
  protected:
    // The caller must keep the returned handle, since dropping it ends the listening. Texts are
    // added to heard in the order they arrive.
    Subscription Listen(std::string_view name) {
        const WatchableEvent* event = Station::Events().Find(name);
        EXPECT_NE(event, nullptr) << name;
        return event->subscribe(station.get(),
                                [this](const std::string& text) { heard.push_back(text); });
    }

    // Held by pointer so that a test can destroy the station while its subscriptions still exist.
    std::unique_ptr<Station> station = std::make_unique<Station>();
    std::vector<std::string> heard;
};

TEST_F(EventTableTest, ListenersHearTheArgumentsAsText) {
    // The array keeps all six handles alive until the test ends; as temporaries they would
    // unsubscribe before the first raise.
    const Subscription subscriptions[] = {Listen("Opened"),         Listen("CountChanged"),
                                          Listen("TownChanged"),    Listen("Measured"),
                                          Listen("WeatherChanged"), Listen("Noted")};
    station->Opened.Raise();
    station->CountChanged.Raise(250);
    station->TownChanged.Raise(Town{"Saltmere", 3});
    station->Measured.Raise(Reading{0.25f});
    station->WeatherChanged.Raise(Weather::Fog, true);
    station->Noted.Raise("low tide", 1.5f);
    // Several arguments are joined with a space: Fog and true give "Fog true". An event without
    // arguments still notifies its listener.
    EXPECT_EQ(heard, (std::vector<std::string>{"", "250", "Saltmere", "{Wind=0.25}", "Fog true",
                                               "low tide 1.5"}));
}

TEST_F(EventTableTest, TheTableNamesEachEventsArgumentKinds) {
    const struct {
        const char* name;
        const char* arguments;
    } expected[] = {
        {"Opened", ""},         {"CountChanged", "int"},          {"TownChanged", "record"},
        {"Measured", "record"}, {"WeatherChanged", "enum, bool"}, {"Noted", "text, float"}};
    for (const auto& e : expected) {
        ASSERT_NE(Station::Events().Find(e.name), nullptr) << e.name;
        EXPECT_EQ(Station::Events().Find(e.name)->arguments(), e.arguments) << e.name;
    }
    EXPECT_EQ(Station::Events().Find("Closed"), nullptr);
    // Also catches an event added to the table but not to the list above.
    EXPECT_EQ(Station::Events().All().size(), std::size(expected));
}

TEST_F(EventTableTest, AListenerEndsWithItsSubscriptionOrItsEvent) {
    Subscription count = Listen("CountChanged");
    station->CountChanged.Raise(1);
    count.Reset();
    station->CountChanged.Raise(2);
    Subscription opened = Listen("Opened");
    EXPECT_TRUE(opened.active());
    // Destroying the station takes its events along, and the handle then reports itself inactive.
    station.reset();
    EXPECT_FALSE(opened.active());
    EXPECT_EQ(heard, (std::vector<std::string>{"1"}));
}

}  // namespace
}  // namespace longshot
