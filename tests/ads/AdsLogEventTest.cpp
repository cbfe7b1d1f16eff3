/*
 * Checks the path of an analytics event from the manager's LogEvent to the service, in memory or
 * in a file, and the log lines it leaves. A refused name and a failing file must both leave the
 * game running. The last test checks the names themselves against the service's rule, without an
 * engine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "ads/AdsFixture.h"
#include "ads/AnalyticsEvents.h"
#include "platform/services/EventNameRule.h"
#include "support/TempDir.h"

namespace longshot {
namespace {

using ::testing::HasSubstr;

class AdsLogEventTest : public testing::AdsFixture {
  protected:
    testing::TempDir data;
};

struct EventCase {
    const char* name;
    bool recorded;
};

TEST_F(AdsLogEventTest, TheEventLineIsWrittenWhetherOrNotTheServiceTakesTheName) {
    // Slashes pass, while the name with a space and the empty name are dropped.
    const EventCase cases[] = {
        {"Play_Button_MenuScreen", true},
        {"Levels/1/2/3_Completed", true},
        {"Selected_Quillon 7_Weapon_Button_WeaponScreen", false},
        {"", false},
    };
    Launch();
    for (const auto& c : cases) {
        // Logged searches the whole log, and the empty name's fragment would match the line of an
        // earlier case.
        engine().log().Clear();
        const std::size_t before = analytics().lines().size();
        ads().LogEvent(c.name);
        EXPECT_TRUE(Logged(std::string("Logging an Event: ") + c.name)) << c.name;
        EXPECT_EQ(analytics().lines().size(), before + (c.recorded ? 1 : 0)) << c.name;
        EXPECT_EQ(Logged("Analytics dropped the event"), !c.recorded) << c.name;
    }
}

TEST_F(AdsLogEventTest, EventsGoToTheDataFolderWithTheGameTime) {
    // Read by Launch, so it is set first. With its own service the test has no analytics() and
    // reads the file instead.
    makeAnalytics = [this](const ServiceContext& context) {
        return LocalAnalytics::WritingTo(data.path(), context.log, context.time, "s1");
    };
    Launch();
    // Five frames of 0.1 s give the "time":0.5 expected in the line.
    Step(5);
    ads().LogEvent(std::string(AnalyticsEvents::kLoadingScreen));
    // The engine is still running here, so the line must reach the file during LogEvent and not at
    // shutdown.
    std::ifstream file(data.path() / "analytics.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    EXPECT_EQ(line, R"({"name":"LoadingScreen","session":"s1","sequence":1,"time":0.5})");
}

TEST_F(AdsLogEventTest, AFileThatCannotBeWrittenIsLoggedAndTheGameGoesOn) {
    // A folder under the file's name makes opening it for writing fail.
    std::filesystem::create_directories(data.path() / "analytics.jsonl");
    makeAnalytics = [this](const ServiceContext& context) {
        return LocalAnalytics::WritingTo(data.path(), context.log, context.time, "s1");
    };
    Launch();
    Step();
    ads().LogEvent("LoadingScreen");
    EXPECT_TRUE(Logged("Exception Generated: cannot open"));
    // The exception comes before the event line is written, so that line is missing.
    EXPECT_FALSE(Logged("Logging an Event: LoadingScreen"));
    Step(30);
    ads().LogEvent("Play_Button_MenuScreen");
    // rfind from position 0 tests for a prefix. The last line being an exception shows that a
    // later event fails and is logged again.
    EXPECT_EQ(engine().log().lines().back().text.rfind("Exception Generated: ", 0), 0u);
}

TEST(AnalyticsEventsTest, EveryNameTheGameSendsPassesTheServicesRule) {
    std::set<std::string_view> seen;
    for (std::string_view name : AnalyticsEvents::Fixed()) {
        EXPECT_TRUE(EventNameRule::IsValid(name)) << name;
        // insert gives false in second when the name is already in the set.
        EXPECT_TRUE(seen.insert(name).second) << name << " is listed twice";
    }
    // Names built from arguments are not in the fixed list, so samples of each kind are checked
    // here.
    for (const std::string& name :
         {AnalyticsEvents::SelectedWeapon("Brackwater-50"), AnalyticsEvents::MissionSetUp(0, 1, 2),
          AnalyticsEvents::MissionCompleted(12, 3, 40), AnalyticsEvents::MissionFailed(1, 1, 1)}) {
        EXPECT_TRUE(EventNameRule::IsValid(name)) << name;
    }
    EXPECT_EQ(AnalyticsEvents::MissionCompleted(12, 3, 40), "Levels/12/3/40_Completed");
    EXPECT_EQ(AnalyticsEvents::SelectedWeapon("AWM"), "Selected_AWM_Weapon_Button_WeaponScreen");
}

}  // namespace
}  // namespace longshot
