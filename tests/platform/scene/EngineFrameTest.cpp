/*
 * Pins down the order in which a frame calls component hooks: waiting Starts, then Updates, then
 * the worlds' AfterUpdates, then the OnDestroys of what was doomed. Helper components write to the
 * journal or run a callback from a hook, which lets a test create objects in the middle of a
 * frame. Tests step the engine and compare the whole journal, so a missing, extra or misplaced
 * call fails. Pause and contact notices are sent directly, without a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/scene/Engine.h"
#include "support/EngineFixture.h"

namespace longshot {
namespace {

using ::testing::ElementsAre;
using testing::EngineFixture;
using testing::Journal;
using testing::Recorder;

// Runs a callback from a hook, to build objects in the middle of a frame.
class Hooked : public Component {
  public:
    static constexpr std::string_view kTypeName = "Hooked";
    // Both callbacks are assigned after AddComponent has returned and may stay unset. The hooks
    // test them first because calling an empty std::function throws.
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    void Start() override {
        if (onStart) {
            onStart();
        }
    }
    void Update() override {
        if (onUpdate) {
            onUpdate();
        }
    }
};

struct PauseListener : Component {
    static constexpr std::string_view kTypeName = "PauseListener";
    std::vector<bool> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused); }
};

// Writes "<label> hit <other>" for every contact it hears of.
class ContactListener : public Component {
  public:
    static constexpr std::string_view kTypeName = "ContactListener";
    ContactListener(Journal& journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}
    void OnCollisionEnter(GameObject& other) override { Hear("hit", other); }
    void OnTriggerEnter(GameObject& other) override { Hear("entered", other); }
    void OnTriggerExit(GameObject& other) override { Hear("left", other); }
    void OnApplicationPause(bool /*paused*/) override { journal_.Add(label_ + " paused"); }

  private:
    // Builds one entry from the listener's label and the other object's name: label "a2" with
    // "hit" and object B gives "a2 hit B".
    void Hear(const char* what, GameObject& other) {
        journal_.Add(label_ + " " + what + " " + other.name());
    }
    Journal& journal_;
    std::string label_;
};

// Overrides no hook at all, so the frame loop has nothing to call on it.
class Silent : public Component {
  public:
    static constexpr std::string_view kTypeName = "Silent";
};

class FrameOrderTest : public EngineFixture {};

// A world that writes its steps into the journal.
class StepWorld : public EngineWorld {
  public:
    explicit StepWorld(Engine& /*engine*/) {}
    // Counting here makes the number of finished update rounds visible to components.
    void AfterUpdates() override { ++steps; }
    int steps = 0;
};

// Reaches its world from OnDestroy, as colliders and agents do when they leave it.
class WorldUser : public Component {
  public:
    static constexpr std::string_view kTypeName = "WorldUser";
    explicit WorldUser(Journal& journal) : journal_(journal) {}
    void Update() override { journal_.Add("update, steps " + Steps()); }
    void OnDestroy() override { journal_.Add("destroy, steps " + Steps()); }

  private:
    // Asks the engine for the world on each call instead of keeping a pointer, so a use during
    // OnDestroy shows that the world is still there.
    std::string Steps() const { return std::to_string(engine().world<StepWorld>().steps); }
    Journal& journal_;
};

TEST_F(FrameOrderTest, StartsRunInCreationOrderBeforeAnyUpdate) {
    engine.CreateObject("A").AddComponent<Recorder>(journal, "a");
    engine.CreateObject("B").AddComponent<Recorder>(journal, "b");
    // Awake has run inside AddComponent, before any frame.
    EXPECT_THAT(journal.entries, ElementsAre("a.Awake", "b.Awake"));
    journal.entries.clear();
    Step();
    // The phases are engine-wide: b starts before a gets its first Update.
    EXPECT_THAT(journal.entries, ElementsAre("a.Start", "b.Start", "a.Update", "b.Update"));
}

TEST_F(FrameOrderTest, AWorldIsMadeOnceStepsAfterTheUpdatesAndOutlivesTheObjects) {
    // FindWorld only looks, whereas world() makes the world if there is none and then returns the
    // same one.
    EXPECT_EQ(engine.FindWorld<StepWorld>(), nullptr);
    auto& user = engine.CreateObject("User").AddComponent<WorldUser>(journal);
    StepWorld& world = engine.world<StepWorld>();
    EXPECT_EQ(&engine.world<StepWorld>(), &world);
    EXPECT_EQ(engine.FindWorld<StepWorld>(), &world);
    Step(2);
    engine.Destroy(user.gameObject());
    Step();
    // The first Update reads 0 and AfterUpdates makes it 1; the second reads 1 and leaves 2. In
    // the third frame the doomed user gets no Update, the world still steps to 3, and OnDestroy
    // reads that 3.
    EXPECT_THAT(journal.entries,
                ElementsAre("update, steps 0", "update, steps 1", "destroy, steps 3"));
}

TEST_F(FrameOrderTest, ObjectCreatedInUpdateStartsNextFrame) {
    auto& spawner = engine.CreateObject("Spawner").AddComponent<Hooked>();
    bool spawned = false;
    spawner.onUpdate = [&] {
        // Update runs in every frame, so without this guard the second Step would create another
        // "Late".
        if (!spawned) {
            spawned = true;
            engine.CreateObject("Late").AddComponent<Recorder>(journal, "late");
        }
    };
    // By the time Update creates the object, this frame's Starts are over, so only its Awake is
    // recorded.
    Step();
    EXPECT_THAT(journal.entries, ElementsAre("late.Awake"));
    Step();
    EXPECT_THAT(journal.entries, ElementsAre("late.Awake", "late.Start", "late.Update"));
}

TEST_F(FrameOrderTest, ObjectCreatedInStartStartsInTheSameFrame) {
    auto& maker = engine.CreateObject("Maker").AddComponent<Hooked>();
    // Unlike an object made in Update, this one is made while Starts are still being run, so it
    // joins the same round and gets its Update too.
    maker.onStart = [&] { engine.CreateObject("Made").AddComponent<Recorder>(journal, "made"); };
    Step();
    EXPECT_THAT(journal.entries, ElementsAre("made.Awake", "made.Start", "made.Update"));
}

TEST_F(FrameOrderTest, InactiveObjectStartsInTheFirstFrameAfterItIsShown) {
    GameObject& parent = engine.CreateObject("Parent");
    GameObject& child = engine.CreateObject("Child");
    child.SetParent(&parent);
    parent.SetActive(false);
    // The child is active itself and hidden only through its parent. Awake still runs on adding;
    // Start is what waits.
    child.AddComponent<Recorder>(journal, "child");
    Step(2);
    EXPECT_THAT(journal.entries, ElementsAre("child.Awake"));
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    // Showing the parent calls nothing by itself; Start comes with the next frame.
    EXPECT_THAT(journal.entries, ElementsAre("child.Awake"));
    Step();
    EXPECT_THAT(journal.entries, ElementsAre("child.Awake", "child.Start", "child.Update"));

    // Hiding it again stops updates but never repeats Start.
    parent.SetActive(false);
    Step();
    parent.SetActive(true);
    Step();
    // The hidden frame added nothing and the shown one added a single Update.
    EXPECT_THAT(journal.entries,
                ElementsAre("child.Awake", "child.Start", "child.Update", "child.Update"));
}

TEST_F(FrameOrderTest, DisabledComponentStartsWhenEnabled) {
    auto& recorder = engine.CreateObject("A").AddComponent<Recorder>(journal, "a");
    // Awake has already run in AddComponent, so disabling holds back only Start and Update.
    recorder.SetEnabled(false);
    Step();
    EXPECT_THAT(journal.entries, ElementsAre("a.Awake"));
    recorder.SetEnabled(true);
    Step();
    EXPECT_THAT(journal.entries, ElementsAre("a.Awake", "a.Start", "a.Update"));
}

TEST_F(FrameOrderTest, AwakeBatchWaitsUntilTheBatchCloses) {
    {
        // The batch holds Awakes back for as long as this object lives. Its destructor at the
        // closing brace releases them in the order the components were added.
        Engine::AwakeBatch batch(engine);
        engine.CreateObject("A").AddComponent<Recorder>(journal, "a");
        engine.CreateObject("B").AddComponent<Recorder>(journal, "b");
        EXPECT_TRUE(journal.entries.empty());
    }
    EXPECT_THAT(journal.entries, ElementsAre("a.Awake", "b.Awake"));
}

TEST_F(FrameOrderTest, OnlyComponentsThatOverrideUpdateAreTicked) {
    // Silent has no Update: adding it must not cost a slot in the frame loop, and a ticking
    // neighbour still runs.
    GameObject& object = engine.CreateObject("A");
    object.AddComponent<Silent>();
    object.AddComponent<Recorder>(journal, "a");
    Step();
    EXPECT_THAT(journal.entries, ElementsAre("a.Awake", "a.Start", "a.Update"));
}

TEST_F(FrameOrderTest, ApplicationPauseReachesActiveComponents) {
    auto& active = engine.CreateObject("On").AddComponent<PauseListener>();
    GameObject& hidden = engine.CreateObject("Off");
    auto& inactive = hidden.AddComponent<PauseListener>();
    hidden.SetActive(false);
    // The notices arrive inside these calls, which is why no Step is needed.
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    EXPECT_THAT(active.seen, ElementsAre(true, false));
    EXPECT_TRUE(inactive.seen.empty());
}

TEST_F(FrameOrderTest, ContactsAndPausesSkipComponentsWhoseDestroyWasAsked) {
    GameObject& a = engine.CreateObject("A");
    auto& doomedComponent = a.AddComponent<ContactListener>(journal, "a1");
    a.AddComponent<ContactListener>(journal, "a2");
    GameObject& b = engine.CreateObject("B");
    b.AddComponent<ContactListener>(journal, "b");
    GameObject& c = engine.CreateObject("C");
    c.AddComponent<ContactListener>(journal, "c");

    // No frame runs after these requests, so a1 and c still exist and have to be skipped on
    // purpose.
    engine.Destroy(doomedComponent);
    engine.Destroy(c);
    engine.NotifyCollision(a, b);
    engine.NotifyTriggerEnter(b, c);
    engine.NotifyTriggerExit(c, a);
    engine.SetApplicationPaused(true);
    // The first argument's components hear before the second's. C can still be named to b as the
    // other object, although its own listener stays silent; a2 goes on hearing although a1 on the
    // same object is doomed.
    EXPECT_THAT(journal.entries, ElementsAre("a2 hit B", "b hit A", "b entered C", "a2 left C",
                                             "a2 paused", "b paused"));
}

}  // namespace
}  // namespace longshot
