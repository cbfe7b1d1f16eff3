/*
 * Checks sequences of actions and waits that a component starts and the engine advances frame by
 * frame. Say makes an action that appends a word to said, so the contents of said after a Step
 * show how far the sequences have got. The waits cover game time, real time, frame counts and
 * conditions, and the later tests stop sequences by id, all together or by destroying their owner.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "support/EngineFixture.h"

namespace longshot {
namespace {

using ::testing::ElementsAre;
using testing::EngineFixture;

struct Owner : Component {
    static constexpr std::string_view kTypeName = "Owner";
};

class TimedSequenceTest : public EngineFixture {
  protected:
    Owner& owner = engine.CreateObject("Owner").AddComponent<Owner>();
    std::vector<std::string> said;
    // The text is copied into the action, which may run many frames after the caller's string is
    // gone.
    std::function<void()> Say(std::string what) {
        return [this, what] { said.push_back(what); };
    }
};

TEST_F(TimedSequenceTest, LeadingActionsRunAtOnceAndWaitsCountGameTime) {
    owner.StartSequence(TimedSequence().Then(Say("now")).Wait(0.3).Then(Say("later")));
    EXPECT_THAT(said, ElementsAre("now"));
    engine.time().SetTimeScale(0);
    Step(10);
    EXPECT_THAT(said, ElementsAre("now"));
    engine.time().SetTimeScale(1);
    // Two frames reach 0.25 s, short of the 0.3 s wait; the third reaches 0.375 s and lets the
    // action run.
    Step(2, 0.125);
    EXPECT_THAT(said, ElementsAre("now"));
    Step(1, 0.125);
    EXPECT_THAT(said, ElementsAre("now", "later"));
}

TEST_F(TimedSequenceTest, RealTimeWaitsIgnoreTheScaleAndFrameWaitsCountFrames) {
    engine.time().SetTimeScale(0);
    // Both waits end in the second frame, after 0.25 s of real time and two frames, and their
    // actions run in the order the sequences were started.
    owner.StartSequence(TimedSequence().WaitRealtime(0.25).Then(Say("real")));
    owner.StartSequence(TimedSequence().WaitForFrames(2).Then(Say("frames")));
    Step(1, 0.125);
    EXPECT_TRUE(said.empty());
    Step(1, 0.125);
    EXPECT_THAT(said, ElementsAre("real", "frames"));
}

TEST_F(TimedSequenceTest, WaitForChecksItsConditionEachFrame) {
    bool ready = false;
    owner.StartSequence(TimedSequence().WaitFor([&] { return ready; }).Then(Say("ready")));
    Step(3);
    EXPECT_TRUE(said.empty());
    ready = true;
    Step();
    EXPECT_THAT(said, ElementsAre("ready"));
}

TEST_F(TimedSequenceTest, StopAllFromInsideASequenceCancelsEveryPendingOneAtOnce) {
    // A result sequence that, when it runs out, cancels a failure sequence started meanwhile.
    owner.StartSequence(TimedSequence()
                            .Wait(0.3)
                            .Then(Say("success"))
                            .Then([&] { owner.StopAllSequences(); })
                            .Then(Say("never")));
    owner.StartSequence(TimedSequence().Wait(0.5).Then(Say("failure")));
    // One second is long enough for the failure at 0.5 s to show up if the stop had missed it. The
    // stop also ends the sequence it is called from, so the action behind it does not run.
    Step(10);
    EXPECT_THAT(said, ElementsAre("success"));
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

TEST_F(TimedSequenceTest, StopOneAndStopWithTheOwner) {
    const SequenceId first = owner.StartSequence(TimedSequence().Wait(0.2).Then(Say("first")));
    owner.StartSequence(TimedSequence().Wait(0.2).Then(Say("second")));
    owner.StopSequence(first);
    EXPECT_FALSE(engine.sequences().IsRunning(first));
    Step(3);
    EXPECT_THAT(said, ElementsAre("second"));

    owner.StartSequence(TimedSequence().Wait(0.2).Then(Say("orphan")));
    // The owner must not be used after this; the wait of 0.2 s would end within the five frames if
    // the sequence outlived it.
    engine.Destroy(owner.gameObject());
    Step(5);
    EXPECT_THAT(said, ElementsAre("second"));
}

TEST_F(TimedSequenceTest, NoActionRunsOnceTheOwnersDestroyWasAsked) {
    struct Case {
        const char* destroyed;
        std::function<void(Owner&)> destroy;
    };
    const Case cases[] = {
        {"the component", [&](Owner& o) { engine.Destroy(o); }},
        {"its object", [&](Owner& o) { engine.Destroy(o.gameObject()); }},
    };
    for (const auto& c : cases) {
        Owner& doomed = engine.CreateObject("Doomed").AddComponent<Owner>();
        // The wait is shorter than a frame, so the action would run in the next Step if the
        // sequence were still alive.
        const SequenceId id =
            doomed.StartSequence(TimedSequence().Wait(0.05).Then(Say(c.destroyed)));
        c.destroy(doomed);
        // The sequence already counts as stopped when the destroy is requested, before any frame
        // has carried it out.
        EXPECT_FALSE(engine.sequences().IsRunning(id)) << c.destroyed;
        Step();
        EXPECT_TRUE(said.empty()) << c.destroyed;
    }
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

}  // namespace
}  // namespace longshot
