/*
 * Checks tweens that move or turn an object between two values, started by id through TweenPlayer
 * or directly on the tween. The fixture provides one object, parks it at kStart and adds tweens
 * that run from kFrom to kTo. Tests let a new tween have its first frame, play it, step in frames
 * of 0.1 s and compare the object with the mix of both ends at the expected progress. The last
 * test reads a tween from JSON instead and checks the fields it ends up with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/PlatformComponents.h"
#include "platform/json/JsonNode.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenPlayer.h"
#include "support/EngineFixture.h"

namespace longshot {
namespace {

using testing::EngineFixture;

// Differs from kFrom, so a tween that has begun and written its first value can be told from one
// still waiting.
constexpr glm::vec3 kStart{9, 9, 9};  // where the object stands before anything plays
constexpr glm::vec3 kFrom{0, 0, 0};
constexpr glm::vec3 kTo{2, 4, -6};

// Compares by distance with a small tolerance, because positions along the way come out of
// floating-point interpolation.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_LT(glm::distance(actual, expected), 1e-4f)
        << actual.x << ", " << actual.y << ", " << actual.z;
}

class TweenTest : public EngineFixture {
  protected:
    GameObject& mag = engine.CreateObject("Mag");

    // Each call adds a further tween to the same object, even when the id is already taken.
    Tween& AddTween(const std::string& id, float duration = 1, float delay = 0) {
        auto& tween = mag.AddComponent<Tween>();
        tween.id = id;
        tween.duration = duration;
        tween.delay = delay;
        tween.fromPosition = kFrom;
        tween.toPosition = kTo;
        return tween;
    }

    void SetUp() override {
        mag.transform().SetLocalPosition(kStart);
        Step();  // the tweens' first frame comes before any of them plays
    }
};

TEST_F(TweenTest, PlaysEveryTweenWithTheIdOnTheObjectAndNothingElse) {
    Tween& move = AddTween("1");
    Tween& turn = AddTween("1");
    // Leaves the position to move, so the two tweens sharing the id drive different parts of the
    // transform and can be checked separately.
    turn.animatePosition = false;
    turn.animateEuler = true;
    turn.toEuler = {0, 0, 40};
    Tween& other = AddTween("2");
    GameObject& child = engine.CreateObject("Spring");
    child.SetParent(&mag);
    // Read after SetParent, so it is the local position the child must still have at the end
    // although its own tween has the same id.
    const glm::vec3 childAt = child.transform().localPosition();
    auto& childTween = child.AddComponent<Tween>();
    childTween.id = "1";
    childTween.toPosition = kTo;
    Step();

    // The result is the number of tweens started: move and turn, but neither the other id nor the
    // child.
    EXPECT_EQ(TweenPlayer::PlayForward(mag, "1"), 2);
    EXPECT_TRUE(move.playing());
    EXPECT_TRUE(turn.playing());
    EXPECT_FALSE(other.playing());
    EXPECT_FALSE(childTween.playing());
    EXPECT_EQ(TweenPlayer::PlayForward(mag, "missing"), 0);

    // Half of the one-second duration, so the position is midway and the angle is 20 of 40
    // degrees.
    Step(5);
    ExpectNear(mag.transform().localPosition(), glm::mix(kFrom, kTo, 0.5f));
    EXPECT_NEAR(mag.transform().localEulerAngles().z, 20, 1e-3);
    Step(5);
    // Compared exactly: a finished tween lands on its end value and not merely close to it.
    EXPECT_EQ(mag.transform().localPosition(), kTo);
    EXPECT_NEAR(mag.transform().localEulerAngles().z, 40, 1e-3);
    EXPECT_FALSE(move.playing());
    EXPECT_FALSE(turn.playing());
    EXPECT_EQ(child.transform().localPosition(), childAt);
}

TEST_F(TweenTest, ProgressCountsItsOwnClockAfterTheDelay) {
    struct Case {
        const char* name;
        bool realTime;
        float timeScale;
        float duration;
        float delay;
        int frames;  // of 0.1 s
        bool moved;
        float progress;  // when moved
    };
    // Progress is the time after the delay divided by the duration: five frames with a 0.3 s delay
    // leave 0.2 s of 1 s, so 0.2. A frozen clock still counts as moved, because a tween without a
    // delay puts the object at kFrom when it starts. During a delay the object is left at kStart.
    const std::vector<Case> cases = {
        {"game time, halfway", false, 1, 1, 0, 5, true, 0.5f},
        {"game time frozen holds the start", false, 0, 1, 0, 5, true, 0},
        {"real time ignores the freeze", true, 0, 1, 0, 5, true, 0.5f},
        {"waiting out the delay", false, 1, 1, 0.3f, 2, false, 0},
        {"after the delay", false, 1, 1, 0.3f, 5, true, 0.2f},
        {"no duration jumps once the delay is over", false, 1, 0, 0.2f, 2, true, 1},
        {"no duration, still waiting", false, 1, 0, 0.2f, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Tweens of earlier cases share the id and would be played along, which the count of 1
        // below would reject.
        for (Tween* old : mag.GetComponents<Tween>()) {
            engine.Destroy(*old);
        }
        mag.transform().SetLocalPosition(kStart);
        engine.time().SetTimeScale(c.timeScale);
        Tween& tween = AddTween("1", c.duration, c.delay);
        tween.realTime = c.realTime;
        Step();  // its Start, and the scale takes effect

        ASSERT_EQ(TweenPlayer::PlayForward(mag, "1"), 1);
        Step(c.frames);
        if (c.moved) {
            ExpectNear(mag.transform().localPosition(), glm::mix(kFrom, kTo, c.progress));
        } else {
            EXPECT_EQ(mag.transform().localPosition(), kStart);
        }
    }
}

TEST_F(TweenTest, PlayingAgainStartsOverFromTheBeginning) {
    AddTween("1");
    TweenPlayer::PlayForward(mag, "1");
    // Without a restart the second play would go on from 0.8 s and be finished after two more
    // frames, instead of standing at 0.2.
    Step(8);
    TweenPlayer::PlayForward(mag, "1");
    Step(2);
    ExpectNear(mag.transform().localPosition(), glm::mix(kFrom, kTo, 0.2f));
}

TEST_F(TweenTest, NegativeTimesPlayAsZeroAndSaySo) {
    struct Case {
        const char* field;
        float duration;
        float delay;
    };
    for (const Case& c : {Case{"duration", -1, 0}, Case{"delay", 1, -2}}) {
        SCOPED_TRACE(c.field);
        Tween& tween = AddTween("neg", c.duration, c.delay);
        tween.PlayForward();
        // The warning names the tween, its object and the field at fault, so the text up to the
        // field name is enough to tell the two cases apart.
        EXPECT_TRUE(engine.log().Contains("Tween \"neg\" on \"Mag\": " + std::string(c.field)));
        engine.Destroy(tween);
        Step();
    }
    // A negative delay starts at once.
    Tween& late = AddTween("late", 1, -5);
    late.PlayForward();
    // Counting the -5 s literally would put the tween past its end already; halfway shows that the
    // delay was taken as zero.
    Step(5);
    ExpectNear(mag.transform().localPosition(), glm::mix(kFrom, kTo, 0.5f));
}

TEST(TweenTemplateTest, ContentNamesTheTweenAndItsFields) {
    Engine engine;
    // The template finds component types by name, so they have to be registered before it is
    // instantiated.
    RegisterPlatformComponents(engine.components());
    auto parsed = JsonNode::Parse(R"({"objects": [{"name": "Mag", "components": [
        {"type": "Tween", "fields": {"id": "1", "duration": 0.5, "delay": 0.25, "realTime": true,
          "animatePosition": false, "animateEuler": true, "fromEuler": [0, 0, 10],
          "toEuler": [0, 0, 30]}}]}]})");
    ASSERT_TRUE(parsed);
    const InstantiateResult made = engine.templates().InstantiateJson(parsed.root(), "Mag");
    ASSERT_TRUE(made) << made.error;
    const auto* tween = made.first()->GetComponent<Tween>();
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->id, "1");
    EXPECT_FLOAT_EQ(tween->duration, 0.5f);
    EXPECT_FLOAT_EQ(tween->delay, 0.25f);
    EXPECT_TRUE(tween->realTime);
    EXPECT_FALSE(tween->animatePosition);
    EXPECT_TRUE(tween->animateEuler);
    EXPECT_EQ(tween->fromEuler, glm::vec3(0, 0, 10));
    EXPECT_EQ(tween->toEuler, glm::vec3(0, 0, 30));
}

}  // namespace
}  // namespace longshot
