/*
 * Translates SDL events into calls on Input, in two steps. Handle passes touches, button presses,
 * text and window sizes on at once, but gathers held keys and right-button mouse motion in
 * members. BeginFrame then turns those into axis values and clears the motion, so a frame's events
 * have to be handled before it runs. Mouse events that SDL makes from touches, and touches it
 * makes from the mouse, are dropped so that one gesture is not counted twice.
 */
#include "platform/window/SdlInput.h"

#include <SDL.h>

#include <climits>
#include <cstdlib>

#include "platform/input/Input.h"

namespace longshot {

namespace {

bool FromTouchScreen(Uint32 mouseWhich) {
    // SDL also reports each touch as a mouse; the finger events already carry it.
    return mouseWhich == SDL_TOUCH_MOUSEID;
}

glm::vec2 FromTopLeft(int x, int y, int windowHeight) {
    // Row 0 is the bottom one: in a window 600 high, SDL's y 0 becomes 599 and 599 becomes 0.
    return {static_cast<float>(x), static_cast<float>(windowHeight - 1 - y)};
}

}  // namespace

void SdlInput::Handle(const SDL_Event& event, int windowWidth, int windowHeight) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(event, windowHeight);
            break;
        case SDL_MOUSEMOTION:
            HandleMouseMotion(event, windowHeight);
            break;
        case SDL_MOUSEWHEEL:
            // One press per wheel event, whatever its direction or distance; a y of 0 is a purely
            // sideways scroll.
            if (!FromTouchScreen(event.wheel.which) && event.wheel.y != 0) {
                input_.QueueButtonPress("Zoom");
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event, windowWidth, windowHeight);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event);
            break;
        case SDL_TEXTINPUT:
            input_.QueueText(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(event);
            break;
        default:
            break;
    }
}

void SdlInput::HandleMouseButton(const SDL_Event& event, int windowHeight) {
    const SDL_MouseButtonEvent& button = event.button;
    if (FromTouchScreen(button.which)) {
        return;
    }
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // Acting on a change of state alone keeps Began and Ended alternating: a second down, or an up
    // without its down, queues nothing.
    if (button.button == SDL_BUTTON_LEFT && down != leftDown_) {
        leftDown_ = down;
        input_.QueueTouch(down ? TouchPhase::Began : TouchPhase::Ended, kMouseFinger,
                          FromTopLeft(button.x, button.y, windowHeight));
    } else if (button.button == SDL_BUTTON_RIGHT && down != rightDown_) {
        rightDown_ = down;
        if (down) {
            rightTravel_ = 0;
        } else if (rightTravel_ <= kRightClickSlop) {
            input_.QueueButtonPress("Zoom");
        }
    }
}

void SdlInput::HandleMouseMotion(const SDL_Event& event, int windowHeight) {
    const SDL_MouseMotionEvent& motion = event.motion;
    if (FromTouchScreen(motion.which)) {
        return;
    }
    // A mouse that hovers with no button down makes no touch.
    if (leftDown_) {
        input_.QueueTouch(TouchPhase::Moved, kMouseFinger,
                          FromTopLeft(motion.x, motion.y, windowHeight));
    }
    if (rightDown_) {
        mouseDeltaX_ += static_cast<float>(motion.xrel);
        mouseDeltaY_ += static_cast<float>(motion.yrel);
        // Absolute steps are added, so 3 pixels out and 3 back count as 6, a drag, although the
        // mouse ends where it began.
        rightTravel_ += std::abs(motion.xrel) + std::abs(motion.yrel);
    }
}

void SdlInput::HandleFinger(const SDL_Event& event, int windowWidth, int windowHeight) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    if (finger.touchId == SDL_MOUSE_TOUCHID) {
        return;  // SDL's touch copy of the mouse, which is finger 0 already
    }
    // SDL's fractions run from the top: y 0.25 in a window 800 high becomes 600 from the bottom.
    const glm::vec2 position{finger.x * static_cast<float>(windowWidth),
                             (1.0f - finger.y) * static_cast<float>(windowHeight)};
    const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                             : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
    input_.QueueTouch(phase, FingerIdOf(finger.fingerId), position);
}

void SdlInput::HandleKey(const SDL_Event& event) {
    const SDL_KeyboardEvent& key = event.key;
    if (event.type == SDL_KEYUP) {
        // Erasing a key that is not in the set does nothing, so a key-up after the focus was lost
        // does no harm.
        heldKeys_.erase(key.keysym.scancode);
        return;
    }
    heldKeys_.insert(key.keysym.scancode);
    // Backspace and Z are matched by keysym, which follows the keyboard layout, while the held
    // keys are kept by physical position.
    if (key.keysym.sym == SDLK_BACKSPACE) {
        input_.QueueBackspace();  // repeats too: holding it keeps deleting
    } else if (key.keysym.sym == SDLK_z && key.repeat == 0) {
        input_.QueueButtonPress("Zoom");
    }
}

void SdlInput::HandleWindow(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            input_.SetScreenSize(event.window.data1, event.window.data2);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            heldKeys_.clear();  // their key-ups go to another window
            break;
        default:
            break;
    }
}

void SdlInput::BeginFrame() {
    // Scancodes, so W/A/S/D sit under the same fingers on every keyboard layout.
    const float keysX =
        KeyAxis(SDL_SCANCODE_LEFT, SDL_SCANCODE_A, SDL_SCANCODE_RIGHT, SDL_SCANCODE_D);
    const float keysY = KeyAxis(SDL_SCANCODE_DOWN, SDL_SCANCODE_S, SDL_SCANCODE_UP, SDL_SCANCODE_W);
    // SDL's y grows downwards; the look's "Mouse Y" grows upwards.
    Drive("Mouse X", mouseDeltaX_ * kLookAxisPerPixel + keysX * kLookAxisFromKeys, lastMouseX_);
    // A 10 px move upwards gives yrel -10 and so +30 here; with W held as well the axis is 70.
    Drive("Mouse Y", -mouseDeltaY_ * kLookAxisPerPixel + keysY * kLookAxisFromKeys, lastMouseY_);
    Drive("Horizontal", keysX, lastHorizontal_);
    mouseDeltaX_ = 0;
    mouseDeltaY_ = 0;
}

void SdlInput::Drive(std::string_view axis, float value, float& lastValue) {
    // The 0 after a driven frame is still written, so the axis does not stick at its last value:
    // 40, then 0, then no more calls.
    if (value != 0 || lastValue != 0) {
        input_.SetAxis(axis, value);
    }
    lastValue = value;
}

float SdlInput::KeyAxis(int negativeA, int negativeB, int positiveA, int positiveB) const {
    // Opposite directions cancel out, so Left with D gives 0, while Left with A stays at -1.
    float value = 0;
    if (Held(negativeA) || Held(negativeB)) {
        value -= 1;
    }
    if (Held(positiveA) || Held(positiveB)) {
        value += 1;
    }
    return value;
}

int SdlInput::FingerIdOf(std::int64_t sdlFinger) {
    // Touch screens number their fingers from 0 or 1, but any 64-bit value is allowed: fold
    // them into the positive ints above the mouse's finger.
    const auto folded = static_cast<std::uint64_t>(sdlFinger) %
                        static_cast<std::uint64_t>(INT_MAX - kTouchFingerOffset);
    // The fold goes through unsigned because a negative id would leave a negative remainder. Id 0
    // becomes 1 and 5 becomes 6; the largest remainder, INT_MAX - 2, becomes INT_MAX - 1 and still
    // fits an int.
    return static_cast<int>(folded) + kTouchFingerOffset;
}

}  // namespace longshot
