/*
 * Checks what a destroy request or a scene switch changes at once and what waits for the end of
 * the frame. Small components write to the fixture's shared journal from their hooks, so the order
 * of its entries is the evidence. A test asks for the change, looks at lookups, refs and events
 * while it is still pending, then calls Step() to run the frame and looks again. The scene tests
 * start with "First" already loaded, and their registered builders make one recognisable object
 * per scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "support/EngineFixture.h"

namespace longshot {
namespace {

using ::testing::ElementsAre;
using testing::EngineFixture;
using testing::Journal;
using testing::Recorder;

// Reads a sibling in OnDestroy, which must still exist then.
class SiblingReader : public Component {
  public:
    static constexpr std::string_view kTypeName = "SiblingReader";
    explicit SiblingReader(Journal& journal) : journal_(journal) {}
    void OnDestroy() override {
        journal_.Add(GetComponent<Recorder>() != nullptr ? "sibling there" : "sibling gone");
        journal_.Add(gameObject().children().empty() ? "no children" : "children there");
    }

  private:
    // Held by reference, so the journal must outlive the component: the last write comes from
    // OnDestroy.
    Journal& journal_;
};

class DestroyTest : public EngineFixture {};

// Hears an event through Listen and notes each raise.
class Listener : public Component {
  public:
    static constexpr std::string_view kTypeName = "Listener";
    // The handler outlives this constructor, so it copies label but keeps only a reference to the
    // journal.
    Listener(Journal& journal, Event<int>& event, std::string label)
        : subscription_(Listen(event, [&journal, label](int value) {
              journal.Add(label + " heard " + std::to_string(value));
          })) {}

  private:
    Subscription subscription_;
};

// Listeners are added in the order own, child, other, and a raise is expected to reach them in
// that order.
TEST_F(DestroyTest, AListenerStopsHearingOnceItsDestroyIsAsked) {
    Event<int> changed;
    GameObject& parent = engine.CreateObject("Parent");
    GameObject& child = engine.CreateObject("Child");
    child.SetParent(&parent);
    auto& own = parent.AddComponent<Listener>(journal, changed, "own");
    child.AddComponent<Listener>(journal, changed, "child");
    engine.CreateObject("Other").AddComponent<Listener>(journal, changed, "other");
    changed.Raise(1);

    // The component itself, and through its parent the child's, are going this frame.
    engine.Destroy(own);
    engine.Destroy(parent);
    // Raised before the frame ends, when both doomed listeners still exist with their
    // subscriptions. Their silence must therefore come from the destroy request, not from the
    // destruction of the member.
    changed.Raise(2);
    Step();
    changed.Raise(3);
    EXPECT_THAT(journal.entries, ElementsAre("own heard 1", "child heard 1", "other heard 1",
                                             "other heard 2", "other heard 3"));
}

TEST_F(DestroyTest, TakesEffectAtTheEndOfTheFrame) {
    GameObject& doomed = engine.CreateObject("Doomed");
    doomed.AddComponent<Recorder>(journal, "doomed");
    // A Ref does not keep its target alive; it turns null once the object is gone, which makes it
    // the probe for the moment of removal.
    Ref<GameObject> ref = doomed.ref();
    Step();
    // Drops the entries of the first, ordinary frame, so that what follows comes from the destroy
    // alone.
    journal.entries.clear();

    engine.Destroy(doomed);
    // Lookups stop finding it at once; the object itself lives until the frame ends.
    EXPECT_EQ(engine.Find("Doomed"), nullptr);
    EXPECT_NE(ref.get(), nullptr);
    EXPECT_TRUE(journal.entries.empty());

    Step();
    EXPECT_EQ(ref.get(), nullptr);
    // No Update in the frame it goes; OnDestroy once at the end.
    EXPECT_THAT(journal.entries, ElementsAre("doomed.OnDestroy"));
    // One more frame shows that OnDestroy is not repeated.
    Step();
    EXPECT_THAT(journal.entries, ElementsAre("doomed.OnDestroy"));
}

TEST_F(DestroyTest, ChildrenGoWithTheParentAndEveryoneStillExistsInOnDestroy) {
    GameObject& parent = engine.CreateObject("Parent");
    // SiblingReader is added before Recorder, and the parent's components get OnDestroy in the
    // order they were added, ahead of the child's. Both questions are thus asked before the
    // Recorder or the child has been told.
    parent.AddComponent<SiblingReader>(journal);
    parent.AddComponent<Recorder>(journal, "parent");
    GameObject& child = engine.CreateObject("Child");
    child.SetParent(&parent);
    child.AddComponent<Recorder>(journal, "child");
    journal.entries.clear();

    engine.Destroy(parent);
    Step();
    EXPECT_THAT(journal.entries, ElementsAre("sibling there", "children there", "parent.OnDestroy",
                                             "child.OnDestroy"));
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(DestroyTest, DestroyingOneComponentKeepsItsObject) {
    GameObject& object = engine.CreateObject("A");
    auto& recorder = object.AddComponent<Recorder>(journal, "a");
    Step();
    journal.entries.clear();
    // Destroy takes a component as well as an object; given a component, it leaves the object and
    // its name lookup alone.
    engine.Destroy(recorder);
    Step();
    EXPECT_THAT(journal.entries, ElementsAre("a.OnDestroy"));
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(engine.Find("A"), &object);
}

TEST_F(DestroyTest, ADeepHierarchyGoesWhole) {
    // Deep enough to overflow the stack of a destroy that recursed once per level.
    constexpr int kDepth = 200000;
    GameObject& bottom = engine.CreateObject("Level");
    bottom.AddComponent<Recorder>(journal, "bottom");
    // Built from the bottom up, so each new parent has no ancestors to check.
    GameObject* top = &bottom;
    // Makes 200000 parents above the bottom, 200001 objects in one chain.
    for (int i = 0; i < kDepth; ++i) {
        GameObject& above = engine.CreateObject("Level");
        top->SetParent(&above, false);
        top = &above;
    }
    engine.Destroy(*top);
    // Every level has the same name, so a null answer here means that the request has already
    // hidden the whole chain, before any frame has run.
    EXPECT_EQ(engine.FindIncludingInactive("Level"), nullptr);
    Step();
    // No Start or Update appears, because the chain was doomed before its first frame.
    EXPECT_THAT(journal.entries, ElementsAre("bottom.Awake", "bottom.OnDestroy"));
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(DestroyTest, EngineShutdownRunsEveryOnDestroy) {
    // Declared outside the block because the engine's destructor still writes to it while taking
    // the components down.
    Journal shutdown;
    {
        Engine local;
        local.CreateObject("A").AddComponent<Recorder>(shutdown, "a");
        GameObject& keeper = local.CreateObject("Keeper");
        keeper.AddComponent<Recorder>(shutdown, "keeper");
        // The mark protects the keeper from scene loads only; shutdown still reaches its
        // OnDestroy.
        local.DontDestroyOnLoad(keeper);
    }
    EXPECT_THAT(shutdown.entries,
                ElementsAre("a.Awake", "keeper.Awake", "a.OnDestroy", "keeper.OnDestroy"));
}

class SceneTest : public EngineFixture {
  protected:
    void SetUp() override {
        engine.scenes().Register("First", [this](Engine& e) {
            e.CreateObject("FirstThing").AddComponent<Recorder>(journal, "first");
        });
        engine.scenes().Register("Second", [this](Engine& e) {
            e.CreateObject("SecondThing").AddComponent<Recorder>(journal, "second");
        });
        // Loads without waiting for a frame, so test bodies begin inside "First". A fatal failure
        // in SetUp makes GoogleTest skip the body.
        ASSERT_TRUE(engine.scenes().LoadImmediately("First"));
    }
};

TEST_F(SceneTest, LoadAtOnceSwitchesAtTheEndOfTheFrameAndKeepsSurvivors) {
    GameObject& host = engine.CreateObject("Host");
    GameObject& hostChild = engine.CreateObject("HostChild");
    hostChild.SetParent(&host);
    // Only the host is marked; its child must survive through it.
    engine.DontDestroyOnLoad(host);
    // A survivor below a doomed parent is lifted out instead of dying with it.
    GameObject& holder = engine.CreateObject("Holder");
    GameObject& kept = engine.CreateObject("Kept");
    kept.SetParent(&holder);
    engine.DontDestroyOnLoad(kept);
    Step();

    // This only queues the switch: the active scene stays "First" until Step() has finished the
    // frame.
    ASSERT_TRUE(engine.scenes().LoadScene("Second"));
    EXPECT_EQ(engine.scenes().activeScene(), "First");
    Step();
    EXPECT_EQ(engine.scenes().activeScene(), "Second");
    EXPECT_EQ(engine.FindIncludingInactive("FirstThing"), nullptr);
    EXPECT_EQ(engine.FindIncludingInactive("Holder"), nullptr);
    // Comparing addresses proves that the survivors are the same objects, not rebuilt ones of the
    // same name.
    EXPECT_EQ(engine.Find("Host"), &host);
    EXPECT_EQ(engine.Find("HostChild"), &hostChild);
    EXPECT_EQ(engine.Find("Kept"), &kept);
    // With its holder gone, the lifted object has become a root.
    EXPECT_EQ(kept.parent(), nullptr);
    EXPECT_NE(engine.Find("SecondThing"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadCompletesAfterAtLeastOneMoreFrame) {
    // The handle reports over two frames: after the first, progress is above 0 but the old scene
    // is still active; after the second, it is done with progress at exactly 1.
    auto load = engine.scenes().LoadSceneAsync("Second");
    EXPECT_FALSE(load->isDone());
    Step();
    EXPECT_EQ(engine.scenes().activeScene(), "First");
    EXPECT_FALSE(load->isDone());
    EXPECT_GT(load->progress(), 0.0f);
    Step();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(engine.scenes().activeScene(), "Second");
}

TEST_F(SceneTest, UnknownSceneIsRefusedAndNothingChanges) {
    EXPECT_FALSE(engine.scenes().LoadScene("Nowhere"));
    // Even for an unknown name a handle comes back that can be asked, but it does not become done,
    // here tried over three frames.
    auto load = engine.scenes().LoadSceneAsync("Nowhere");
    Step(3);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(engine.scenes().activeScene(), "First");
    EXPECT_NE(engine.Find("FirstThing"), nullptr);
    EXPECT_TRUE(engine.log().Contains("Scene \"Nowhere\" is not registered"));
}

TEST_F(SceneTest, SceneLoadedEventFollowsTheBuild) {
    std::vector<std::string> loaded;
    // The handler looks up the scene's object while the event is being raised, so an event sent
    // ahead of the builder would record "Second empty".
    auto subscription = engine.scenes().sceneLoaded.Subscribe([&](const std::string& name) {
        loaded.push_back(name + (engine.Find("SecondThing") ? " built" : " empty"));
    });
    engine.scenes().LoadScene("Second");
    Step();
    EXPECT_THAT(loaded, ElementsAre("Second built"));
}

}  // namespace
}  // namespace longshot
