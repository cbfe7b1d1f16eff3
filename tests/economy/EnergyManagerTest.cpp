/*
 * Tests energy that is spent by playing and comes back one point per interval, measured by the
 * device clock against a reference time saved under PrevDatee. The fixture moves the device clock
 * and the engine's real time separately, which lets a test keep the app running, close it, pause
 * it or set the clock back. Most cases spend down to a level, let time pass in one of these ways,
 * and then compare energy, saved reference, remaining seconds and whether the timed call is armed.
 * These four have to agree: below the cap the clock runs, at the cap it is stopped.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "economy/EnergyManager.h"
#include "economy/SaturatingAdd.h"
#include "support/GameFixture.h"

namespace longshot {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

// Saved in place of a time once the clock has run and been stopped at the cap. It is a regular
// state, unlike the unreadable texts tested further down, which restart the clock.
constexpr std::string_view kStopped = "nope";

// The wall clock of the fixture starts on this day at 09:00:00.
std::string At(std::string_view clock) {
    return "2026-03-14 " + std::string(clock);
}

class EnergyManagerTest : public testing::GameFixture {
  protected:
    static constexpr LocalTime kNine =
        std::chrono::local_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{9};

    // The manager on the host, as the host template places it.
    EnergyManager& Open() {
        GameObject& host = engine().CreateObject("MainParent");
        host.SetTag("MainScripts");
        return host.AddComponent<EnergyManager>();
    }
    // Closes the app, lets the device clock run on, and opens it again.
    EnergyManager& Reopen(std::chrono::seconds closedFor) {
        // The old manager has to be gone before the clock moves; the new one then has only the
        // saved reference from which to work out what is due.
        Restart();
        wallClock().Advance(closedFor);
        return Open();
    }
    // The app keeps running: real time and the device clock move on together.
    void Wait(std::chrono::seconds span) {
        // The span is walked in single seconds, with the clock moved ahead of the frame, so a
        // timed call that runs in that frame already reads the new time.
        for (auto passed = 0s; passed < span; passed += 1s) {
            wallClock().Advance(1s);
            Step(1, 1.0);
        }
    }
    // Spends one point at a time from whatever was saved. No time passes between the spends, so
    // the reference stays at the moment of the first one, which is 09:00:00 after a fresh start.
    EnergyManager& SpentTo(int energy) {
        EnergyManager& manager = Open();
        while (manager.Energy() > energy) {
            manager.PlayGame();
        }
        return manager;
    }
    // A fresh install at 09:00, for the next case of a table.
    void NextCase() {
        // Restart() leaves the prefs and the device clock as they are, so both keys are deleted
        // and the clock is set back by hand.
        Restart();
        prefs().DeleteKey("UserEnergy");
        prefs().DeleteKey("PrevDatee");
        wallClock().Set(kNine);
    }
    std::string Reference() { return prefs().GetString("PrevDatee"); }
    static bool Armed(const EnergyManager& manager) {
        return manager.IsInvoking(EnergyManager::kTimedCall);
    }
};

TEST_F(EnergyManagerTest, FirstRunIsFullWithTheClockStopped) {
    EnergyManager& energy = Open();
    Step();
    EXPECT_EQ(energy.Energy(), 5);
    EXPECT_EQ(prefs().GetInt("UserEnergy", -1), 5);
    // A clock that has never run leaves no key at all, whereas one that was stopped leaves
    // kStopped.
    EXPECT_FALSE(prefs().HasKey("PrevDatee"));
    EXPECT_EQ(energy.RemainingTime(), 0);
    EXPECT_FALSE(Armed(energy));
}

TEST_F(EnergyManagerTest, SpendingAtTheCapStartsTheClockNow) {
    EnergyManager& energy = Open();
    std::vector<int> heard;
    Subscription listening = energy.EnergyChanged.Subscribe([&](int v) { heard.push_back(v); });

    energy.PlayGame();
    EXPECT_EQ(energy.Energy(), 4);
    EXPECT_EQ(prefs().GetInt("UserEnergy"), 4);
    EXPECT_EQ(Reference(), At("09:00:00"));
    EXPECT_EQ(energy.RemainingTime(), 600);
    EXPECT_TRUE(Armed(energy));
    EXPECT_THAT(heard, ElementsAre(4, 4));  // the spend, then the clock's check
}

TEST_F(EnergyManagerTest, PointsComeBackOnRealTimeWhileGameTimeStands) {
    EnergyManager& energy = SpentTo(3);
    // With the time scale at zero, game time stands still, so a recovery scheduled on game time
    // would never come.
    engine().time().SetTimeScale(0);

    Wait(10min);
    EXPECT_EQ(energy.Energy(), 4);
    // The reference moves on by one interval, not to the time of the check. The two happen to
    // coincide here because the wait was exact.
    EXPECT_EQ(Reference(), At("09:10:00"));
    EXPECT_EQ(energy.RemainingTime(), 600);
    EXPECT_TRUE(engine().log().Contains("added on: " + At("09:10:00")));

    // One second short of the second interval nothing may arrive; the next second brings the point
    // and, with the cap reached, stops the clock.
    Wait(9min + 59s);
    EXPECT_EQ(energy.Energy(), 4);
    Wait(1s);
    EXPECT_EQ(energy.Energy(), 5);
    EXPECT_EQ(Reference(), kStopped);
    EXPECT_EQ(energy.RemainingTime(), 0);
    EXPECT_FALSE(Armed(energy));
}

TEST_F(EnergyManagerTest, ReopeningCountsTheWholeIntervalsSpentAway) {
    struct Case {
        const char* what;
        int spentTo;
        std::chrono::seconds ranFor, closedFor;
        int energy;
        std::string reference;
        int remaining;
    };
    // Whole intervals become points and the rest stays on the clock. 16 min from 09:00 hold one
    // interval, so energy goes from 3 to 4, the reference to 09:10, and 600 - 360 = 240 s remain.
    // In the second row 4 + 25 = 29 min hold two intervals, which fills 3 up to 5 and drops the
    // other 9 min. 35 min from 1 give three points and leave 600 - 300 = 300 s.
    const Case cases[] = {
        {"16 min after spending from 5 to 3", 3, 0s, 16min, 4, At("09:10:00"), 240},
        {"at 3, 4 min into an interval, 25 min away", 3, 4min, 25min, 5, "nope", 0},
        {"9 min away: nothing due yet", 3, 0s, 9min, 3, At("09:00:00"), 60},
        {"exactly one interval away", 3, 0s, 10min, 4, At("09:10:00"), 600},
        {"at 1, 35 min away", 1, 0s, 35min, 4, At("09:30:00"), 300},
        {"at 0, a day away", 0, 0s, 24h, 5, "nope", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NextCase();
        SpentTo(c.spentTo);
        Wait(c.ranFor);
        EnergyManager& energy = Reopen(c.closedFor);
        EXPECT_EQ(energy.Energy(), c.energy);
        EXPECT_EQ(prefs().GetInt("UserEnergy"), c.energy);
        EXPECT_EQ(Reference(), c.reference);
        EXPECT_EQ(energy.RemainingTime(), c.remaining);
        // The timed call has to be armed exactly while something remains to wait for.
        EXPECT_EQ(Armed(energy), c.remaining > 0);
    }
}

TEST_F(EnergyManagerTest, SpendingAfterARefillToTheCapStartsAFullInterval) {
    SpentTo(3);
    Wait(4min);
    // 09:00 plus 4 and 25 min is 09:29. The 9 min left over from the refill must not count toward
    // the next point, so the spend below sets its reference to 09:29 and not 09:20.
    EnergyManager& energy = Reopen(25min);
    ASSERT_EQ(energy.Energy(), 5);

    energy.PlayGame();
    EXPECT_EQ(energy.Energy(), 4);
    EXPECT_EQ(Reference(), At("09:29:00"));
    EXPECT_EQ(energy.RemainingTime(), 600);
}

TEST_F(EnergyManagerTest, ARewardPastTheCapStoresTheCapAndStopsTheClock) {
    for (int amount : {1, 3, INT_MAX}) {
        SCOPED_TRACE(amount);
        NextCase();
        EnergyManager& energy = SpentTo(4);
        std::vector<int> heard;
        Subscription listening = energy.EnergyChanged.Subscribe([&](int v) { heard.push_back(v); });

        // For INT_MAX the plain sum 4 + INT_MAX would overflow before SetEnergy could cap it, so
        // the addition has to clamp first. Listeners hear the capped 5 once, not the requested
        // amount.
        energy.SetEnergy(SaturatingAdd(energy.Energy(), amount));
        EXPECT_EQ(energy.Energy(), 5);
        EXPECT_EQ(prefs().GetInt("UserEnergy"), 5);
        EXPECT_THAT(heard, ElementsAre(5));
        EXPECT_EQ(Reference(), kStopped);
        EXPECT_EQ(energy.RemainingTime(), 0);
        EXPECT_FALSE(Armed(energy));
    }
}

TEST_F(EnergyManagerTest, SpendingIsUnchecked) {
    EnergyManager& energy = SpentTo(0);
    // PlayGame subtracts even at zero, so callers have to check the energy themselves. The clock
    // was already running and keeps its reference from the first spend.
    energy.PlayGame();
    EXPECT_EQ(energy.Energy(), -1);
    EXPECT_EQ(prefs().GetInt("UserEnergy"), -1);
    EXPECT_EQ(Reference(), At("09:00:00"));
    EXPECT_EQ(energy.RemainingTime(), 600);
}

TEST_F(EnergyManagerTest, AClockSetBackRestartsTheIntervalFromNow) {
    struct Case {
        const char* what;
        bool whileRunning;
    };
    for (const Case& c : {Case{"reopened", false}, Case{"resumed", true}}) {
        SCOPED_TRACE(c.what);
        NextCase();
        SpentTo(4);
        Wait(3min);
        EnergyManager* energy = nullptr;
        if (c.whileRunning) {
            // The pause comes before the clock change, so the check made on resuming is the one
            // that meets a reference in the future.
            engine().SetApplicationPaused(true);
            wallClock().Advance(-1h);
            energy = engine().FindWithTag("MainScripts")->GetComponent<EnergyManager>();
            engine().SetApplicationPaused(false);
        } else {
            energy = &Reopen(-1h);
        }
        EXPECT_TRUE(engine().log().Contains("lies after now"));
        EXPECT_EQ(energy->Energy(), 4);
        // 09:03 less one hour is 08:03. Keeping the old reference of 09:00 would have delayed the
        // next point by 57 min on top of the interval.
        EXPECT_EQ(Reference(), At("08:03:00"));
        EXPECT_EQ(energy->RemainingTime(), 600);

        Wait(10min);
        EXPECT_EQ(energy->Energy(), 5);
    }
}

TEST_F(EnergyManagerTest, AnUnreadableReferenceRestartsTheClockFromNow) {
    // Many of these are near misses of the saved form: other separators, missing padding, days or
    // times that do not exist, stray spaces.
    const char* texts[] = {
        "14/03/2026 09:00:00",
        "03/14/2026 9:00:00 AM",
        "2026-03-14T09:00:00",
        "2026-3-14 9:00:00",
        "2026-02-30 09:00:00",
        "2026-03-14 24:00:00",
        "2026-03-14 09:60:00",
        " 2026-03-14 09:00:00",
        "2026-03-14 09:00:00 ",
        "",
        "Saturday",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        NextCase();
        // Energy below the cap is needed here, since the clock has to run for a restart from now
        // to show.
        prefs().SetInt("UserEnergy", 3);
        prefs().SetString("PrevDatee", text);
        EnergyManager& energy = Open();
        EXPECT_TRUE(engine().log().Contains("The energy clock's saved time \"" + std::string(text) +
                                            "\" cannot be read"));
        EXPECT_EQ(energy.Energy(), 3);
        EXPECT_EQ(Reference(), At("09:00:00"));
        EXPECT_EQ(energy.RemainingTime(), 600);
    }

    NextCase();
    prefs().SetInt("UserEnergy", 3);
    prefs().SetInt("PrevDatee", 20260314);  // saved with another kind
    EnergyManager& energy = Open();
    EXPECT_TRUE(engine().log().Contains("cannot be read"));
    EXPECT_EQ(Reference(), At("09:00:00"));
    EXPECT_EQ(energy.RemainingTime(), 600);
}

TEST_F(EnergyManagerTest, ResumingCatchesUpAndTheRealTimeJumpAddsNothingMore) {
    EnergyManager& energy = SpentTo(2);
    engine().SetApplicationPaused(true);
    // 25 min hold two intervals, so 2 becomes 4, the reference moves to 09:20, and 5 of the 10 min
    // remain.
    wallClock().Advance(25min);
    engine().SetApplicationPaused(false);
    EXPECT_EQ(energy.Energy(), 4);
    EXPECT_EQ(Reference(), At("09:20:00"));
    EXPECT_EQ(energy.RemainingTime(), 300);
    EXPECT_TRUE(engine().log().Contains("Application paused: true"));
    EXPECT_TRUE(engine().log().Contains("Application paused: false"));

    // The first frame after the pause sees the whole pause as one long real-time step, which
    // runs the newly armed call at once; the device clock says nothing more is due.
    Step(1, 25.0 * 60);
    EXPECT_EQ(energy.Energy(), 4);
    EXPECT_EQ(Reference(), At("09:20:00"));
    EXPECT_EQ(energy.RemainingTime(), 300);
}

TEST_F(EnergyManagerTest, TheIntervalComesFromTheLayoutAndUnusableOnesFallBack) {
    struct Case {
        float minutes;
        int remaining;
        bool logged;
    };
    // Minutes are turned into whole seconds: 0.5 gives 30, while 0.001 would give 0.06 and is
    // raised to 1. Zero, negative, non-finite and overlong values fall back to 600 s and are
    // logged.
    const Case cases[] = {
        {10, 600, false},
        {0.5f, 30, false},
        {0.001f, 1, false},  // never shorter than a second
        {0, 600, true},
        {-3, 600, true},
        {std::nanf(""), 600, true},
        {std::numeric_limits<float>::infinity(), 600, true},
        {EnergyManager::kLongestInterval * 2, 600, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        NextCase();
        EnergyManager& energy = Open();
        // Set while energy is full and the clock stopped, so the spend on the next line is the
        // first to use it.
        energy.EnergyAddInterval = c.minutes;
        energy.PlayGame();
        EXPECT_EQ(energy.RemainingTime(), c.remaining);
        EXPECT_EQ(engine().log().Contains("EnergyAddInterval"), c.logged);
        // Waiting out the reported time has to bring the point, which ties the countdown to the
        // interval actually applied.
        Wait(std::chrono::seconds{c.remaining});
        EXPECT_EQ(energy.Energy(), 5);
    }
}

TEST_F(EnergyManagerTest, TheCapComesFromTheLayout) {
    EnergyManager* energy = nullptr;
    {
        // Awake waits for the end of the batch, so the first run fills up to the layout's 3 and
        // not to the default 5.
        Engine::AwakeBatch layout(engine());
        energy = &Open();
        energy->MaxEnergy = 3;
    }
    EXPECT_EQ(energy->Energy(), 3);
    energy->SetEnergy(7);
    EXPECT_EQ(energy->Energy(), 3);
}

}  // namespace
}  // namespace longshot
