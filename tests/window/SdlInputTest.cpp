/*
 * Hand-built SDL events go into an SdlInput, and the tests check what the Input behind it then
 * reports. The builder functions make one event each, Send hands it over together with the window
 * size, and Frame starts a new frame on both objects. Touches, axes, buttons and typed text are
 * read after a Frame, since they belong to a frame; the screen size is read straight after Send.
 * Many tests run one more Frame to show that a one-frame value is gone again, so the number of
 * Frame calls is part of what they check.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/window/SdlInput.h"

namespace longshot {
namespace {

// The size handed to Handle with each event. Mouse rows are flipped against the height, and finger
// positions, which come as fractions, are scaled by both.
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// SDL counts y from the top of the window. `which` names the mouse: the default 0 passes for a
// real one, while SDL_TOUCH_MOUSEID marks an event SDL made up from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    event.button.which = which;
    return event;
}

// The position and the relative movement are separate fields and nothing here ties them together,
// so a caller must pass values that agree: from (100, 50) to (130, 40) is 30, -10.
SDL_Event MouseMotion(int x, int y, int xrel, int yrel, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = xrel;
    event.motion.yrel = yrel;
    event.motion.which = which;
    return event;
}

// Unlike the mouse, a finger's position is a fraction of the window from 0 to 1, still counted
// from the top. The default device differs from SDL_MOUSE_TOUCHID, so the finger counts as a real
// one.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// The scancode is the key's place on the keyboard and the keycode its meaning in the layout. A
// repeat other than 0 marks the events SDL sends while a key stays down.
SDL_Event Key(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    event.key.repeat = repeat;
    return event;
}

// Positive y is a turn away from the user, negative y one towards them.
SDL_Event Wheel(int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = y;
    event.wheel.which = which;
    return event;
}

class SdlInputTest : public ::testing::Test {
  protected:
    void Send(const SDL_Event& event) { sdl.Handle(event, kWidth, kHeight); }
    // SdlInput begins its frame before the Input it feeds. Keep that order: the tests expect
    // events sent before this call to show in the very frame it starts.
    void Frame() {
        sdl.BeginFrame();
        input.BeginFrame();
    }

    // The order of these three matters: members are constructed as declared, and each one here is
    // built from the one before it.
    Log log;
    Input input{log};
    SdlInput sdl{input};
};

// One touch is followed through its whole life: Began, Moved, Ended, then gone.
TEST_F(SdlInputTest, ALeftDragIsFingerZeroMovingFromTheBottomLeft) {
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50));
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    const Touch* touch = input.FindTouch(SdlInput::kMouseFinger);
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->phase, TouchPhase::Began);
    // Row 50 from the top is row 600 - 1 - 50 = 549 from the bottom.
    EXPECT_EQ(touch->position, glm::vec2(100, kHeight - 1 - 50));

    Send(MouseMotion(130, 40, 30, -10));
    Frame();
    touch = input.FindTouch(SdlInput::kMouseFinger);
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->phase, TouchPhase::Moved);
    EXPECT_EQ(touch->deltaPosition, glm::vec2(30, 10));  // up on screen is up in the game

    Send(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 130, 40));
    Frame();
    touch = input.FindTouch(SdlInput::kMouseFinger);
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->phase, TouchPhase::Ended);
    // An ended touch is still listed for the frame that reports its end, and dropped on the next.
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

// A release with no press before it must be swallowed quietly, without a log line about a finger
// that is not down.
TEST_F(SdlInputTest, MouseMotionWithoutTheLeftButtonTouchesNothing) {
    Send(MouseMotion(10, 10, 5, 5));
    Send(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10));  // pressed outside
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(log.Contains("not down"));
}

// SDL may number its first finger 0, which is also the mouse's finger. The offset keeps the two
// apart, so a mouse press and two fingers make three touches.
TEST_F(SdlInputTest, TouchScreenFingersKeepTheirIdsAboveTheMouse) {
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    Send(Finger(SDL_FINGERDOWN, 0, 0.25f, 0.75f));
    Send(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    Frame();
    ASSERT_EQ(input.touchCount(), 3);
    const Touch* first = input.FindTouch(0 + SdlInput::kTouchFingerOffset);
    const Touch* second = input.FindTouch(3 + SdlInput::kTouchFingerOffset);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // A y of 0.75 from the top is 0.25 from the bottom, so this finger lands at (200, 150).
    // Fractions are flipped without the one-pixel step that mouse rows need.
    EXPECT_EQ(first->position, glm::vec2(0.25f * kWidth, 0.25f * kHeight));
    EXPECT_EQ(second->position, glm::vec2(0.5f * kWidth, 0.5f * kHeight));
    EXPECT_EQ(input.FindTouch(SdlInput::kMouseFinger)->phase, TouchPhase::Began);

    Send(Finger(SDL_FINGERMOTION, 3, 0.6f, 0.5f));
    Send(Finger(SDL_FINGERUP, 0, 0.25f, 0.75f));
    Frame();
    EXPECT_EQ(input.FindTouch(3 + SdlInput::kTouchFingerOffset)->phase, TouchPhase::Moved);
    EXPECT_EQ(input.FindTouch(0 + SdlInput::kTouchFingerOffset)->phase, TouchPhase::Ended);
    // The mouse button is still held but sent nothing this frame, so its touch stays and turns
    // Stationary.
    EXPECT_EQ(input.FindTouch(SdlInput::kMouseFinger)->phase, TouchPhase::Stationary);
}

// SDL's finger ids have 64 bits. Cutting them to the low 32 would make -1 and INT64_MAX the same
// number and turn INT64_MIN into 0; four separate touches show that none of these ids merge.
TEST_F(SdlInputTest, HugeFingerIdsStayPositiveAndApart) {
    const SDL_FingerID ids[] = {-1, INT64_MAX, INT64_MIN, 0x7fffffffLL};
    for (SDL_FingerID id : ids) {
        Send(Finger(SDL_FINGERDOWN, id, 0.5f, 0.5f));
    }
    Frame();
    EXPECT_EQ(input.touchCount(), 4);
    for (const Touch& touch : input.touches()) {
        EXPECT_GT(touch.fingerId, SdlInput::kMouseFinger);
    }
}

TEST_F(SdlInputTest, SdlsCopiesOfEventsAreIgnored) {
    // A touch that SDL also reports as a mouse, and the mouse it also reports as a touch.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID));
    Send(MouseMotion(20, 20, 10, 10, SDL_TOUCH_MOUSEID));
    // This press and release without movement would be a zoom click from a real mouse, as the
    // wheel turn below would be a zoom too. The single Zoom check at the end therefore covers
    // both.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10, SDL_TOUCH_MOUSEID));
    Send(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 10, SDL_TOUCH_MOUSEID));
    Send(Wheel(1, SDL_TOUCH_MOUSEID));
    Send(Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.GetButtonDown("Zoom"));
}

TEST_F(SdlInputTest, KeysDriveTheAxesWhileHeld) {
    // Each key's expected axes. Sideways keys drive the look axis at kLookAxisFromKeys and
    // Horizontal at a full 1; the up and down keys leave Horizontal alone.
    const struct {
        const char* name;
        SDL_Scancode scancode;
        float mouseX, mouseY, horizontal;
    } cases[] = {
        {"right", SDL_SCANCODE_RIGHT, SdlInput::kLookAxisFromKeys, 0, 1},
        {"D", SDL_SCANCODE_D, SdlInput::kLookAxisFromKeys, 0, 1},
        {"left", SDL_SCANCODE_LEFT, -SdlInput::kLookAxisFromKeys, 0, -1},
        {"A", SDL_SCANCODE_A, -SdlInput::kLookAxisFromKeys, 0, -1},
        {"up", SDL_SCANCODE_UP, 0, SdlInput::kLookAxisFromKeys, 0},
        {"W", SDL_SCANCODE_W, 0, SdlInput::kLookAxisFromKeys, 0},
        {"down", SDL_SCANCODE_DOWN, 0, -SdlInput::kLookAxisFromKeys, 0},
        {"S", SDL_SCANCODE_S, 0, -SdlInput::kLookAxisFromKeys, 0},
        {"Q does nothing", SDL_SCANCODE_Q, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The keycode is left unknown on purpose of the check: the axes must follow the scancode
        // alone, whatever the keyboard layout.
        Send(Key(SDL_KEYDOWN, c.scancode, SDLK_UNKNOWN));
        Frame();
        Frame();  // held over frames, not a single push
        EXPECT_EQ(input.GetAxis("Mouse X"), c.mouseX);
        EXPECT_EQ(input.GetAxis("Mouse Y"), c.mouseY);
        EXPECT_EQ(input.GetAxis("Horizontal"), c.horizontal);
        Send(Key(SDL_KEYUP, c.scancode, SDLK_UNKNOWN));
        Frame();
        EXPECT_EQ(input.GetAxis("Mouse X"), 0);
        EXPECT_EQ(input.GetAxis("Mouse Y"), 0);
        EXPECT_EQ(input.GetAxis("Horizontal"), 0);
    }
}

// Left arrow and D are different keys pulling opposite ways, so they add up to -1 + 1 = 0. Letting
// go of D leaves the arrow's -1.
TEST_F(SdlInputTest, OppositeKeysCancelAndLosingFocusReleasesKeys) {
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, SDLK_LEFT));
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_D, SDLK_d));
    Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), 0);

    Send(Key(SDL_KEYUP, SDL_SCANCODE_D, SDLK_d));
    Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), -1);

    // The left arrow is still down here and no key-up is sent for it. Without the release on lost
    // focus, the axis would stay at -1.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Send(focus);
    Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), 0);
}

TEST_F(SdlInputTest, AxesSetElsewhereStayWhileNothingIsHeld) {
    // With no key held, SdlInput must not write a zero each frame, or it would wipe out this
    // value.
    input.SetAxis("Horizontal", 0.5f);  // a script's value
    Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.5f);

    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT, SDLK_RIGHT));
    Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), 1);
    Send(Key(SDL_KEYUP, SDL_SCANCODE_RIGHT, SDLK_RIGHT));
    Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), 0);  // the key's own value ends with it
}

TEST_F(SdlInputTest, ARightDragLooksForOneFrame) {
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 100));
    Send(MouseMotion(110, 95, 10, -5));
    Send(MouseMotion(114, 95, 4, 0));
    Frame();
    // Movements between two frames add up: 10 + 4 = 14 pixels across, and -5 + 0 down, which is 5
    // up in the game.
    EXPECT_EQ(input.GetAxis("Mouse X"), 14 * SdlInput::kLookAxisPerPixel);
    EXPECT_EQ(input.GetAxis("Mouse Y"), 5 * SdlInput::kLookAxisPerPixel);
    EXPECT_EQ(input.touchCount(), 0);  // the right button is no finger
    // Unlike a held key, a drag is spent in one frame: the button is still down, but without new
    // movement the axes fall back to 0.
    Frame();
    EXPECT_EQ(input.GetAxis("Mouse X"), 0);
    EXPECT_EQ(input.GetAxis("Mouse Y"), 0);

    Send(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 114, 95));
    Frame();
    EXPECT_FALSE(input.GetButtonDown("Zoom"));  // a drag, not a click
}

TEST_F(SdlInputTest, MouseMotionWithoutTheRightButtonDoesNotLook) {
    Send(MouseMotion(110, 95, 10, -5));
    Frame();
    EXPECT_EQ(input.GetAxis("Mouse X"), 0);
    EXPECT_EQ(input.GetAxis("Mouse Y"), 0);
}

TEST_F(SdlInputTest, ZoomIsPressedForOneFrame) {
    // A right click counts only on release, and may wander a little: the case here moves by (2, 1)
    // and still zooms, while a press alone does not. A repeating Z is no new press.
    const struct {
        const char* name;
        std::vector<SDL_Event> events;
        bool pressed;
    } cases[] = {
        {"Z key", {Key(SDL_KEYDOWN, SDL_SCANCODE_Z, SDLK_z)}, true},
        {"Z key repeating", {Key(SDL_KEYDOWN, SDL_SCANCODE_Z, SDLK_z, 1)}, false},
        {"right click",
         {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5), MouseMotion(7, 6, 2, 1),
          MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 7, 6)},
         true},
        {"right press only", {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5)}, false},
        {"wheel up", {Wheel(1)}, true},
        {"wheel down", {Wheel(-2)}, true},
        {"left click", {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5)}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const SDL_Event& event : c.events) {
            Send(event);
        }
        Frame();
        EXPECT_EQ(input.GetButtonDown("Zoom"), c.pressed);
        // A second frame without events shows that the press lasted for one frame only.
        Frame();
        EXPECT_FALSE(input.GetButtonDown("Zoom"));
        // Let go of whatever the case held.
        Send(Key(SDL_KEYUP, SDL_SCANCODE_Z, SDLK_z));
        Send(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5));
        // A case may have left the right button down. Releasing it at once could count as a click
        // and zoom into the next case, so it is dragged 45 pixels first, which makes the release
        // the end of a drag.
        Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5));
        Send(MouseMotion(50, 5, 45, 0));
        Send(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 50, 5));
        // The first frame takes in these releases and the second clears what they left, so the
        // next case starts with nothing pending.
        Frame();
        Frame();
    }
}

TEST_F(SdlInputTest, TypedTextAndBackspacesReachTheNextFrame) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "Jä");
    Send(text);
    // The same event is sent again with "n" as its text, so two events must join into one string.
    text.text.text[0] = 'n';
    text.text.text[1] = '\0';
    Send(text);
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE));
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 1));  // held: repeats
    Frame();
    // Backspaces are counted beside the text, not applied to it: all three letters remain although
    // two backspaces came. The repeat counts here, unlike a repeating Z for zoom.
    EXPECT_EQ(input.typedText(), "Jän");
    EXPECT_EQ(input.backspaces(), 2);
    Frame();
    EXPECT_EQ(input.typedText(), "");
    EXPECT_EQ(input.backspaces(), 0);
}

TEST_F(SdlInputTest, AResizeSetsTheScreenSize) {
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 1024;
    resize.window.data2 = 576;
    Send(resize);
    // No Frame is needed: the size changes as soon as the event is handled.
    EXPECT_EQ(input.screenWidth(), 1024);
    EXPECT_EQ(input.screenHeight(), 576);

    resize.window.data1 = 0;  // a minimised window on some systems
    // The height is still 576 from before, hence "0x576" in the log. A refused size leaves the
    // last good one in place.
    Send(resize);
    EXPECT_EQ(input.screenWidth(), 1024);
    EXPECT_TRUE(log.Contains("Screen size 0x576 refused"));
}

}  // namespace
}  // namespace longshot
