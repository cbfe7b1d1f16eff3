/*
 * Tests input that arrives between frames and is read during them. Touches and button presses are
 * queued, and the next engine frame turns them into the state that the getters show; axes and
 * screen size are set directly. A touch moves through its phases from frame to frame, and its last
 * phase stays visible for one frame before the touch goes. Bad input is dropped or reinterpreted
 * with a warning in the log, which the tests search for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace longshot {
namespace {

class InputTest : public ::testing::Test {
  protected:
    // For tests with one finger down: a second touch fails the test, so front() can't quietly
    // return the wrong one.
    const Touch& OnlyTouch() const {
        EXPECT_EQ(input.touchCount(), 1);
        return input.touches().front();
    }
    // Looks at warnings only, and the fragment may stand anywhere in the line.
    bool Warned(std::string_view fragment) {
        for (const auto& line : engine.log().lines()) {
            if (line.level == LogLevel::Warning && line.text.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    Engine engine;
    Input& input = engine.input();
};

TEST_F(InputTest, TouchLivesFromBeganToEndedAndIsGoneAfter) {
    input.QueueTouch(TouchPhase::Began, 3, {10, 10});
    // Queuing alone changes nothing; the touch appears with the next frame.
    EXPECT_EQ(input.touchCount(), 0);

    engine.Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(OnlyTouch().fingerId, 3);
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Began);
    EXPECT_EQ(OnlyTouch().position, glm::vec2(10, 10));
    EXPECT_EQ(OnlyTouch().deltaPosition, glm::vec2(0, 0));

    input.QueueTouch(TouchPhase::Moved, 3, {15, 10});
    // Both moves fall into one frame and merge: the last position wins, and the delta covers the
    // whole way, (20, 30) - (10, 10) = (10, 20).
    input.QueueTouch(TouchPhase::Moved, 3, {20, 30});
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Began);

    engine.Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Moved);
    EXPECT_EQ(OnlyTouch().position, glm::vec2(20, 30));
    EXPECT_EQ(OnlyTouch().deltaPosition, glm::vec2(10, 20));

    // A frame without events for a finger that is down makes it Stationary with a zero delta, so
    // old movement isn't counted twice.
    engine.Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Stationary);
    EXPECT_EQ(OnlyTouch().position, glm::vec2(20, 30));
    EXPECT_EQ(OnlyTouch().deltaPosition, glm::vec2(0, 0));

    input.QueueTouch(TouchPhase::Ended, 3, {25, 30});
    engine.Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Ended);
    // The lift carries its own last movement, 25 - 20 = 5 in x.
    EXPECT_EQ(OnlyTouch().deltaPosition, glm::vec2(5, 0));

    engine.Frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(input.FindTouch(3), nullptr);
    // An orderly touch must leave no line in the log at all.
    EXPECT_TRUE(engine.log().lines().empty());
}

TEST_F(InputTest, FingersAreTrackedApart) {
    input.QueueTouch(TouchPhase::Began, 0, {1, 1});
    input.QueueTouch(TouchPhase::Began, 1, {100, 100});
    engine.Frame();
    input.QueueTouch(TouchPhase::Moved, 1, {90, 100});
    // A cancelled touch stays for one frame, just as an ended one does, while the other finger
    // goes on independently.
    input.QueueTouch(TouchPhase::Cancelled, 0, {1, 1});
    engine.Frame();

    ASSERT_EQ(input.touchCount(), 2);
    ASSERT_NE(input.FindTouch(0), nullptr);
    ASSERT_NE(input.FindTouch(1), nullptr);
    EXPECT_EQ(input.FindTouch(0)->phase, TouchPhase::Cancelled);
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Moved);
    EXPECT_EQ(input.FindTouch(1)->deltaPosition, glm::vec2(-10, 0));

    engine.Frame();
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Stationary);
}

TEST_F(InputTest, TapWithinOneFrameIsSeenAsEndedForOneFrame) {
    input.QueueTouch(TouchPhase::Began, 0, {5, 5});
    // Both events land in one frame and the later phase wins, so this touch never shows as Began.
    // Code that waits for Began would miss such a tap.
    input.QueueTouch(TouchPhase::Ended, 0, {5, 5});

    engine.Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Ended);

    engine.Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, SecondTapInTheSameFrameWaitsForTheNextFrame) {
    input.QueueTouch(TouchPhase::Began, 0, {5, 5});
    engine.Frame();
    input.QueueTouch(TouchPhase::Ended, 0, {5, 5});
    // The same finger lifts and lands again before a frame. The new press is held back for a
    // frame, or the lift at (5, 5) would never be seen.
    input.QueueTouch(TouchPhase::Began, 0, {40, 40});

    engine.Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Ended);
    EXPECT_EQ(OnlyTouch().position, glm::vec2(5, 5));

    engine.Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Began);
    EXPECT_EQ(OnlyTouch().position, glm::vec2(40, 40));

    engine.Frame();
    ASSERT_EQ(input.touchCount(), 1);
    // The held press is delivered once; with nothing more queued the finger simply rests.
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Stationary);
    EXPECT_TRUE(engine.log().lines().empty());
}

TEST_F(InputTest, MoveAfterTheLiftDoesNotKeepTheFingerDown) {
    input.QueueTouch(TouchPhase::Began, 0, {5, 5});
    engine.Frame();
    input.QueueTouch(TouchPhase::Ended, 0, {5, 5});
    // Arrives in the same frame as the lift but is not held over like a new press: a move can't
    // bring a finger back.
    input.QueueTouch(TouchPhase::Moved, 0, {6, 6});

    engine.Frame();
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Ended);

    engine.Frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(Warned("finger 0 ignored: that finger is not down"));
}

TEST_F(InputTest, MoveOfAnUnknownFingerIsIgnoredWithALogLine) {
    input.QueueTouch(TouchPhase::Moved, 7, {3, 4});

    engine.Frame();

    EXPECT_EQ(input.touchCount(), 0);
    // The warning names the finger, and no touch is made up for it.
    EXPECT_TRUE(Warned("Touch of finger 7 ignored: that finger is not down"));
}

TEST_F(InputTest, BeganTwiceIsTreatedAsAMoveWithALogLine) {
    input.QueueTouch(TouchPhase::Began, 2, {0, 0});
    engine.Frame();
    // The finger is already down, so the second Began counts as a move from (0, 0) to (4, 3) and
    // the touch goes on.
    input.QueueTouch(TouchPhase::Began, 2, {4, 3});

    engine.Frame();

    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Moved);
    EXPECT_EQ(OnlyTouch().deltaPosition, glm::vec2(4, 3));
    EXPECT_TRUE(Warned("Finger 2 began again without ending"));
}

TEST_F(InputTest, TouchAtAPositionThatIsNotANumberIsIgnoredWithALogLine) {
    // One bad coordinate is enough to drop the whole touch, whether it is not a number or
    // infinite.
    input.QueueTouch(TouchPhase::Began, 1, {std::nanf(""), 0});
    input.QueueTouch(TouchPhase::Began, 2, {0, INFINITY});

    engine.Frame();

    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(Warned("Touch of finger 1 ignored"));
    EXPECT_TRUE(Warned("Touch of finger 2 ignored"));
}

TEST_F(InputTest, AxesKeepTheirValueUntilSetAgain) {
    // An axis that was never set reads as 0.
    EXPECT_EQ(input.GetAxis("Zoom"), 0);
    input.SetAxis("Zoom", 0.75f);

    engine.Frame();
    engine.Frame();
    EXPECT_EQ(input.GetAxis("Zoom"), 0.75f);

    input.SetAxis("Zoom", -1);
    // The refused value leaves the axis at -1 and doesn't reset it to 0.
    input.SetAxis("Zoom", std::nanf(""));
    engine.Frame();
    EXPECT_EQ(input.GetAxis("Zoom"), -1);
    EXPECT_EQ(input.GetAxis("Pan"), 0);
    EXPECT_TRUE(Warned("Axis \"Zoom\" ignored"));
}

TEST_F(InputTest, ButtonPressReadsDownForExactlyOneFrame) {
    input.QueueButtonPress("Fire");
    // A press waits for the next frame, like a touch, so it reads the same throughout the frame
    // that shows it.
    EXPECT_FALSE(input.GetButtonDown("Fire"));

    engine.Frame();
    EXPECT_TRUE(input.GetButtonDown("Fire"));
    EXPECT_FALSE(input.GetButtonDown("Reload"));

    engine.Frame();
    EXPECT_FALSE(input.GetButtonDown("Fire"));
}

TEST_F(InputTest, ScreenSizeThatIsNotPositiveIsRefusedWithALogLine) {
    struct Case {
        int width;
        int height;
    };
    // One bad side refuses the pair: {0, 720} must not change the height to 720 either.
    const Case refused[] = {{0, 720}, {1280, 0}, {-640, 480}, {-1, -1}};
    input.SetScreenSize(800, 600);
    for (const auto& c : refused) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Emptied on each pass, so the warning found below belongs to this size.
        engine.log().Clear();

        input.SetScreenSize(c.width, c.height);

        EXPECT_EQ(input.screenWidth(), 800);
        EXPECT_EQ(input.screenHeight(), 600);
        EXPECT_TRUE(Warned("Screen size " + std::to_string(c.width) + "x" +
                           std::to_string(c.height) + " refused"));
    }
}

}  // namespace
}  // namespace longshot
