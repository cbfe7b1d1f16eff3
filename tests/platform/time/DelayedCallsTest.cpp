/*
 * Checks calls that components schedule by operation name, once or repeatedly, on game time or
 * real time. Caller and Teller publish operations and record when or in what order they ran, while
 * OnUpdate lets a test act in the middle of a frame. Tests schedule calls, advance the engine with
 * Step (0.1 s a frame unless told otherwise) and compare the records. Those on cancelling and
 * destroying also ask the engine how many calls are still pending, since a leftover call might
 * otherwise go unnoticed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/reflect/Operation.h"
#include "platform/scene/Engine.h"
#include "support/EngineFixture.h"

namespace longshot {
namespace {

using ::testing::ElementsAre;
using testing::EngineFixture;
using testing::Journal;

// Records the game and real time of every call of its operations.
class Caller : public Component {
  public:
    static constexpr std::string_view kTypeName = "Caller";

    void Ping() { pings.push_back(engine().time().time()); }
    void RealPing() { realPings.push_back(engine().time().unscaledTime()); }
    void StopPinging() { CancelInvoke("Ping"); }
    // Takes an argument, which a delayed call has no way to supply; it exists so that a request
    // for it can be refused.
    void Add(int amount) { total += amount; }
    Status Refuse() {
        ++refusals;
        return Refusal{"not now"};
    }

    // The strings here are the names Invoke and CancelInvoke look up, so they must match the ones
    // the tests pass. The table is built on first use and shared by all Callers.
    static const OperationTable& Operations() {
        static constexpr Operation operations[] = {
            MakeOperation<&Caller::Ping>("Ping"),
            MakeOperation<&Caller::RealPing>("RealPing"),
            MakeOperation<&Caller::StopPinging>("StopPinging"),
            MakeOperation<&Caller::Add>("Add"),
            MakeOperation<&Caller::Refuse>("Refuse"),
        };
        static const OperationTable table{operations};
        return table;
    }

    std::vector<double> pings;
    std::vector<double> realPings;
    int total = 0;
    int refusals = 0;
};

// Writes its object's name into a journal when called, to check the order of calls.
class Teller : public Component {
  public:
    static constexpr std::string_view kTypeName = "Teller";
    // Keeps a reference, so the journal has to outlive the component.
    explicit Teller(Journal& journal) : journal_(journal) {}
    void Tell() { journal_.Add(gameObject().name()); }

    static const OperationTable& Operations() {
        static constexpr Operation operations[] = {MakeOperation<&Teller::Tell>("Tell")};
        static const OperationTable table{operations};
        return table;
    }

  private:
    Journal& journal_;
};

// Runs a callback from its Update, to ask for things in the middle of a frame.
class OnUpdate : public Component {
  public:
    static constexpr std::string_view kTypeName = "OnUpdate";
    std::function<void()> run;
    void Update() override {
        // Calling an empty std::function throws, and run is empty before a test sets it and again
        // after it is cleared.
        if (run) {
            run();
        }
    }
};

class DelayedCallsTest : public EngineFixture {
  protected:
    Caller& caller = engine.CreateObject("Caller").AddComponent<Caller>();
};

TEST_F(DelayedCallsTest, GameTimeCallsWaitWhileTheScaleIsZeroAndRealTimeCallsDoNot) {
    caller.Invoke("Ping", 0.25f);
    caller.Invoke("RealPing", 0.25f, TimeKind::Real);
    engine.time().SetTimeScale(0);
    // One second of real time passes while game time stands still, so just the real-time call
    // comes due.
    Step(10);
    EXPECT_TRUE(caller.pings.empty());
    EXPECT_EQ(caller.realPings.size(), 1u);
    EXPECT_EQ(engine.time().deltaTime(), 0.0f);

    engine.time().SetTimeScale(1);
    // 0.125 and 0.25 are exact in binary, so the call is due precisely in the second frame. The
    // third frame shows that a single call does not repeat.
    Step(3, 0.125);
    ASSERT_EQ(caller.pings.size(), 1u);
    EXPECT_DOUBLE_EQ(caller.pings[0], 0.25);
}

TEST_F(DelayedCallsTest, RepeatingCallsKeepTheirScheduleWithoutDrift) {
    // Frames of 0.125 s against an interval of 0.3 s: each call runs in the first frame at or
    // past k * 0.3 s. Counting each interval from the late frame instead would drift to one
    // call every 0.375 s (33 calls in 12.5 s instead of 41).
    caller.InvokeRepeating("Ping", 0.3f, 0.3f);
    Step(100, 0.125);
    EXPECT_EQ(caller.pings.size(), 41u);
    // The calls due at 0.3, 0.6 and 0.9 s run in the frames at 0.375, 0.625 and 1.0 s.
    EXPECT_DOUBLE_EQ(caller.pings[0], 0.375);
    EXPECT_DOUBLE_EQ(caller.pings[1], 0.625);
    EXPECT_DOUBLE_EQ(caller.pings[2], 1.0);
}

TEST_F(DelayedCallsTest, RepeatingCallFallenBehindRunsOncePerInterval) {
    caller.InvokeRepeating("Ping", 0.1f, 0.1f);
    // One long frame passes the due times 0.1, 0.2 and 0.3 s, and the missed calls are made up
    // within it instead of being merged into one.
    Step(1, 0.35);
    EXPECT_EQ(caller.pings.size(), 3u);
}

TEST_F(DelayedCallsTest, ARefusingOperationKeepsItsRepetition) {
    caller.InvokeRepeating("Refuse", 0.5f, 0.5f);
    // Twelve frames make 3 s, which holds six intervals of 0.5 s. A repetition dropped at the
    // first refusal would stop the count at 1.
    Step(12, 0.25);
    EXPECT_EQ(caller.refusals, 6);
    EXPECT_TRUE(caller.IsInvoking("Refuse"));
}

TEST_F(DelayedCallsTest, CancelByNameAndAll) {
    caller.InvokeRepeating("Ping", 0.1f, 0.1f);
    caller.Invoke("RealPing", 0.1f);
    caller.CancelInvoke("Ping");
    EXPECT_FALSE(caller.IsInvoking("Ping"));
    EXPECT_TRUE(caller.IsInvoking("RealPing"));
    Step(3);
    EXPECT_TRUE(caller.pings.empty());
    EXPECT_EQ(caller.realPings.size(), 1u);

    // Schedules both again so that the cancel without a name has two different calls to drop.
    // realPings must stay at the one call from the first half.
    caller.InvokeRepeating("Ping", 0.1f, 0.1f);
    caller.Invoke("RealPing", 0.1f);
    caller.CancelInvoke();
    Step(3);
    EXPECT_TRUE(caller.pings.empty());
    EXPECT_EQ(caller.realPings.size(), 1u);
}

TEST_F(DelayedCallsTest, ARepeatingCallCanBeCancelledFromACall) {
    caller.InvokeRepeating("Ping", 0.1f, 0.1f);
    caller.Invoke("StopPinging", 0.35f);
    // Calls run by due time: those at 0.1, 0.2 and 0.3 s come before the stop at 0.35 s, and from
    // 0.4 s on nothing is left to run.
    Step(10);
    EXPECT_EQ(caller.pings.size(), 3u);
}

TEST_F(DelayedCallsTest, CallsOfADestroyedComponentAreDropped) {
    caller.InvokeRepeating("Ping", 0.1f, 0.1f);
    Step();
    // The caller reference dangles once the object is gone, so the check below asks the engine and
    // not the component.
    engine.Destroy(caller.gameObject());
    Step(5);
    EXPECT_EQ(engine.delayedCalls().pendingCount(), 0u);
}

TEST_F(DelayedCallsTest, ADueCallDoesNotRunOnceItsComponentsDestroyWasAskedInThatFrame) {
    struct Case {
        const char* destroyed;
        std::function<void(Teller&)> destroy;
    };
    // Each case destroys one level higher than the one before, and the calls must be dropped
    // whichever level was asked for.
    const Case cases[] = {
        {"the component", [&](Teller& t) { engine.Destroy(t); }},
        {"its object", [&](Teller& t) { engine.Destroy(t.gameObject()); }},
        {"its parent", [&](Teller& t) { engine.Destroy(*t.gameObject().parent()); }},
    };
    for (const auto& c : cases) {
        // The destroyer updates before the calls come due in the same frame.
        auto& destroyer = engine.CreateObject("Destroyer").AddComponent<OnUpdate>();
        GameObject& parent = engine.CreateObject("Parent");
        const Ref<GameObject> parentRef = parent.ref();
        // The object carries the case's name, so a call that wrongly ran would write into the
        // journal which case let it through.
        GameObject& child = engine.CreateObject(c.destroyed);
        child.SetParent(&parent);
        Teller& doomed = child.AddComponent<Teller>(journal);
        Step();
        // Both calls fall due within the next 0.1 s frame, one on each clock, so either would be
        // journalled if the destroy did not stop it.
        doomed.Invoke("Tell", 0.05f);
        doomed.InvokeRepeating("Tell", 0.05f, 0.05f, TimeKind::Real);
        destroyer.run = [&] { c.destroy(doomed); };
        Step();
        // The callback refers to the doomed component, so it is cleared before another frame can
        // run it.
        destroyer.run = nullptr;
        engine.Destroy(destroyer.gameObject());
        // The first two cases leave the parent standing and the third does not, so the reference
        // is asked whether there is anything left to remove.
        if (GameObject* left = parentRef.get()) {
            engine.Destroy(*left);
        }
        Step();
    }
    EXPECT_THAT(journal.entries, ElementsAre());
    EXPECT_EQ(engine.delayedCalls().pendingCount(), 0u);
}

TEST_F(DelayedCallsTest, CallsOfAnInactiveObjectStillRun) {
    caller.Invoke("Ping", 0.05f);
    // Deactivating the object after scheduling neither cancels nor delays the call.
    caller.gameObject().SetActive(false);
    Step();
    EXPECT_EQ(caller.pings.size(), 1u);
}

TEST_F(DelayedCallsTest, CancelledCallsDoNotPileUpInTheQueue) {
    caller.InvokeRepeating("RealPing", 100, 1);
    for (int i = 0; i < 1000; ++i) {
        caller.Invoke("Ping", 5);
        caller.CancelInvoke("Ping");
    }
    // pendingCount leaves cancelled calls out, while queuedCount includes those not yet removed
    // from the queue. With one live call up to two dead ones may remain, which gives the limit of
    // 3 below.
    EXPECT_EQ(engine.delayedCalls().pendingCount(), 1u);
    // Dead entries never outnumber the live ones by more than one.
    EXPECT_LE(engine.delayedCalls().queuedCount(), 3u);
    EXPECT_TRUE(caller.IsInvoking("RealPing"));
    EXPECT_FALSE(caller.IsInvoking("Ping"));
}

TEST_F(DelayedCallsTest, DueOrderAndTiesSurviveManyCancels) {
    Journal told;
    std::vector<Teller*> tellers;
    for (const char* name : {"A", "B", "C", "D"}) {
        tellers.push_back(&engine.CreateObject(name).AddComponent<Teller>(told));
    }
    // D first at 0.2 s; A, B and C tie at 0.1 s and keep the order they were scheduled in,
    // however often the queue is tidied between them.
    tellers[3]->Invoke("Tell", 0.2f);
    // Scheduled as B, A, C, unlike the order of creation, so the result shows that ties follow
    // scheduling and not the age of the objects.
    for (Teller* teller : {tellers[1], tellers[0], tellers[2]}) {
        for (int i = 0; i < 100; ++i) {
            caller.Invoke("Ping", 0.05f);
            // Drops the calls of this caller alone; the tellers' calls share the queue and must
            // keep their places while it is cleaned.
            caller.CancelInvoke();
        }
        teller->Invoke("Tell", 0.1f);
    }
    Step(3);
    EXPECT_THAT(told.entries, ElementsAre("B", "A", "C", "D"));
    EXPECT_TRUE(caller.pings.empty());
}

TEST_F(DelayedCallsTest, CancelByNameLeavesOtherOwnersAndOtherNames) {
    Caller& other = engine.CreateObject("Other").AddComponent<Caller>();
    caller.Invoke("Ping", 0.05f);
    caller.Invoke("RealPing", 0.05f);
    // The same name on another owner: a cancel has to match both the owner and the name.
    other.Invoke("Ping", 0.05f);
    caller.CancelInvoke("Ping");
    Step();
    EXPECT_TRUE(caller.pings.empty());
    EXPECT_EQ(caller.realPings.size(), 1u);
    EXPECT_EQ(other.pings.size(), 1u);
}

TEST_F(DelayedCallsTest, BadRequestsAreRefusedWithALogLine) {
    struct Case {
        std::function<void()> request;
        const char* logged;
    };
    const Case cases[] = {
        {[&] { caller.Invoke("NoSuchThing", 1); }, "has no such operation"},
        {[&] { caller.Invoke("Add", 1); }, "takes an argument"},
        {[&] { caller.InvokeRepeating("Ping", 1, 0); }, "interval must be positive"},
        {[&] { caller.InvokeRepeating("Ping", 1, -2); }, "interval must be positive"},
    };
    for (const auto& c : cases) {
        c.request();
        EXPECT_TRUE(engine.log().Contains(c.logged)) << c.logged;
    }
    EXPECT_EQ(engine.delayedCalls().pendingCount(), 0u);
}

TEST_F(DelayedCallsTest, InvalidTimeScaleIsRefused) {
    engine.time().SetTimeScale(0.5f);
    engine.time().SetTimeScale(-1);
    // NaN compares false with everything, so a plain test for a negative scale would let it
    // through. After both refusals the last valid scale, 0.5, still turns 0.1 s of real time into
    // 0.05 s of game time.
    engine.time().SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(engine.time().timeScale(), 0.5f);
    Step();
    EXPECT_NEAR(engine.time().deltaTime(), 0.05, 1e-6);
    EXPECT_NEAR(engine.time().unscaledDeltaTime(), 0.1, 1e-6);
}

}  // namespace
}  // namespace longshot
