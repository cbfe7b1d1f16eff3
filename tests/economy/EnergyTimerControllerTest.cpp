/*
 * Tests the label that shows how long the next energy point will take. CountdownText is checked
 * alone as a pure conversion from seconds; the remaining cases put labels and an EnergyManager
 * into the engine and compare the shown text after frames have run. The controller takes its value
 * from the manager, so the cases also cover several labels, a label older than its manager and an
 * object without a Text.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "economy/EnergyManager.h"
#include "economy/EnergyTimerController.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

namespace longshot {
namespace {

using namespace std::chrono_literals;

TEST(EnergyCountdownTextTest, MinutesUnpaddedAndTwoDigitSeconds) {
    // Minutes are not wrapped into hours, so 6000 s reads 100:00. Zero and below give an empty
    // text, which is how a stopped clock appears.
    const struct {
        int seconds;
        const char* text;
    } cases[] = {
        {600, "10:00"}, {599, "9:59"}, {65, "1:05"}, {60, "1:00"},     {59, "0:59"},    {1, "0:01"},
        {0, ""},        {-1, ""},      {-600, ""},   {6000, "100:00"}, {3599, "59:59"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EnergyTimerController::CountdownText(c.seconds), c.text) << c.seconds;
    }
}

class EnergyTimerControllerTest : public testing::GameFixture {
  protected:
    EnergyManager& OpenHost() {
        GameObject& host = engine().CreateObject("MainParent");
        host.SetTag("MainScripts");
        return host.AddComponent<EnergyManager>();
    }
    // A label as a layout makes it, still showing its authored placeholder.
    Text& Label(std::string name = "EnergyTimer") {
        GameObject& object = engine().CreateObject(std::move(name));
        Text& text = object.AddComponent<Text>();
        // The placeholder differs from every expected text, so a label that was never updated
        // fails even where nothing should be shown.
        text.SetText("--:--");
        object.AddComponent<EnergyTimerController>();
        return text;
    }
    void Wait(std::chrono::seconds span) {
        // The device clock moves before the frame, so the label is drawn from the time just
        // reached.
        for (auto passed = 0s; passed < span; passed += 1s) {
            wallClock().Advance(1s);
            Step(1, 1.0);
        }
    }
    void Show() { Step(1, 0.0); }  // a frame without time passing
};

TEST_F(EnergyTimerControllerTest, FullEnergyShowsNothing) {
    OpenHost();
    Text& label = Label();
    Show();
    EXPECT_EQ(label.text(), "");
}

TEST_F(EnergyTimerControllerTest, CountsDownOnceARealSecondUntilThePointArrives) {
    EnergyManager& energy = OpenHost();
    Text& label = Label();
    energy.PlayGame();
    engine().time().SetTimeScale(0);  // a briefing or a pause does not stop the countdown
    Show();
    EXPECT_EQ(label.text(), "10:00");

    // The waits add up to 1, 65, 599 and 600 s after the spend. At 65 s, for example, 600 - 65 =
    // 535 s are left, which reads 8:55.
    const struct {
        std::chrono::seconds after;
        const char* text;
    } checkpoints[] = {{1s, "9:59"}, {64s, "8:55"}, {534s, "0:01"}, {1s, ""}};
    for (const auto& point : checkpoints) {
        Wait(point.after);
        EXPECT_EQ(label.text(), point.text) << point.after.count();
    }
    EXPECT_EQ(energy.Energy(), 5);
}

TEST_F(EnergyTimerControllerTest, ANewIntervalShowsFromItsStart) {
    EnergyManager& energy = OpenHost();
    Text& label = Label();
    energy.PlayGame();
    // A second spend leaves energy at 3, so the point that arrives after 10 min does not reach the
    // cap and a new interval begins.
    energy.PlayGame();
    Wait(10min);
    Show();
    EXPECT_EQ(energy.Energy(), 4);
    EXPECT_EQ(label.text(), "10:00");
}

TEST_F(EnergyTimerControllerTest, EveryLabelShowsTheSameTime) {
    EnergyManager& energy = OpenHost();
    Text& topBar = Label("TopBarTimer");
    Text& popup = Label("PopupTimer");
    energy.PlayGame();
    Wait(5s);
    EXPECT_EQ(topBar.text(), "9:55");
    EXPECT_EQ(popup.text(), "9:55");
    // 5 s into the interval 595 s are left, the same 9:55 that both labels show.
    EXPECT_EQ(energy.RemainingTime(), 595);
}

TEST_F(EnergyTimerControllerTest, ALabelBeforeTheHostShowsNothingThenFollowsIt) {
    Text& label = Label();
    Show();
    EXPECT_EQ(label.text(), "");

    // The label was already running without a manager, so it has to keep looking for one instead
    // of giving up after the first frame.
    OpenHost().PlayGame();
    Show();
    EXPECT_EQ(label.text(), "10:00");
}

TEST_F(EnergyTimerControllerTest, WithoutATextItSaysSoOnceAndShowsNothing) {
    // With a point spent there is a countdown to show, so the missing Text matters in each of the
    // three frames below.
    OpenHost().PlayGame();
    engine().CreateObject("Bare").AddComponent<EnergyTimerController>();
    Wait(3s);
    int reports = 0;
    // The lines are counted because a search for the message could not tell one report from three.
    for (const LogLine& line : engine().log().lines()) {
        reports += line.text.find("has no Text") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace longshot
