/*
 * Collects raw input between frames and turns it into the state that a frame reads. Touches,
 * button presses, text and backspaces wait in queues until BeginFrame moves them over, while axes
 * and the screen size are written directly. BeginFrame first ages the touches of the last frame
 * and then passes each queued event to Apply, which keeps one entry per finger.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/log/Log.h"

namespace longshot {

void Input::QueueTouch(TouchPhase phase, int fingerId, glm::vec2 position) {
    // Refused here because Apply adds up position differences, and one NaN would spoil the
    // finger's delta.
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        log_.Warning("Touch of finger " + std::to_string(fingerId) +
                     " ignored: its position is not a number");
        return;
    }
    queuedTouches_.push_back({phase, fingerId, position});
}

void Input::SetAxis(std::string_view name, float value) {
    if (!std::isfinite(value)) {
        log_.Warning("Axis \"" + std::string(name) + "\" ignored a value that is not a number");
        return;
    }
    auto found = axes_.find(name);
    if (found == axes_.end()) {
        axes_.emplace(std::string(name), value);
    } else {
        found->second = value;
    }
}

void Input::QueueButtonPress(std::string_view name) {
    queuedButtons_.emplace_back(name);
}

void Input::QueueText(std::string_view text) {
    queuedText_ += text;
}

void Input::QueueBackspace() {
    ++queuedBackspaces_;
}

void Input::SetScreenSize(int width, int height) {
    // Both sides are checked before either is stored, so a refused size leaves the old pair whole.
    if (width <= 0 || height <= 0) {
        log_.Warning("Screen size " + std::to_string(width) + "x" + std::to_string(height) +
                     " refused");
        return;
    }
    screenWidth_ = width;
    screenHeight_ = height;
}

const Touch* Input::FindTouch(int fingerId) const {
    for (const auto& touch : touches_) {
        if (touch.fingerId == fingerId) {
            return &touch;
        }
    }
    return nullptr;
}

float Input::GetAxis(std::string_view name) const {
    const auto found = axes_.find(name);
    return found != axes_.end() ? found->second : 0.0f;
}

bool Input::GetButtonDown(std::string_view name) const {
    return std::find(buttonsDown_.begin(), buttonsDown_.end(), name) != buttonsDown_.end();
}

// The order matters: old lifts are removed and phases reset before the queue is applied, otherwise
// lifts arriving now would be erased before anyone saw them.
void Input::BeginFrame() {
    // Lifted fingers were visible for one frame; the rest rest until they move again.
    std::erase_if(touches_, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
    });
    for (auto& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {0, 0};
    }
    // A finger lifted in this frame keeps its lift visible; anything it does after the lift
    // (a quick second tap) waits for the next frame instead of undoing the lift.
    std::vector<QueuedTouch> later;
    for (const auto& event : std::exchange(queuedTouches_, {})) {
        const Touch* touch = FindTouch(event.fingerId);
        // For a queue of Ended, Began, Moved from one finger, the lift is applied now and the
        // other two are held back; the next frame drops the lifted touch and then applies them in
        // order.
        if (touch != nullptr &&
            (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Cancelled)) {
            later.push_back(event);
        } else {
            Apply(event);
        }
    }
    // Held events go back first, so input queued after this call lines up behind them.
    queuedTouches_ = std::move(later);
    // Replaced whole, not appended to, which is what limits a press to one frame; the text and
    // backspaces below work the same way.
    buttonsDown_ = std::exchange(queuedButtons_, {});
    typedText_ = std::exchange(queuedText_, {});
    backspaces_ = std::exchange(queuedBackspaces_, 0);
}

void Input::Apply(const QueuedTouch& event) {
    auto found = std::find_if(touches_.begin(), touches_.end(),
                              [&](const Touch& touch) { return touch.fingerId == event.fingerId; });
    if (event.phase == TouchPhase::Began) {
        if (found != touches_.end()) {
            // No return here: the event goes on to the code below and updates the finger that is
            // already down.
            log_.Warning("Finger " + std::to_string(event.fingerId) +
                         " began again without ending; treated as a move");
        } else {
            touches_.push_back({event.fingerId, TouchPhase::Began, event.position, {0, 0}});
            return;
        }
    }
    if (found == touches_.end()) {
        log_.Warning("Touch of finger " + std::to_string(event.fingerId) +
                     " ignored: that finger is not down");
        return;
    }
    // Adds up, since several moves can arrive in one frame: from x = 10 to 14 and then 19 gives 4
    // + 5 = 9. The difference must be taken before the position is overwritten.
    found->deltaPosition += event.position - found->position;
    found->position = event.position;
    if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Cancelled) {
        // A lift replaces any phase, even a Began from the same frame.
        found->phase = event.phase;
    } else if (found->phase != TouchPhase::Began) {
        // A finger that lands and moves within one frame still reads as Began, so the start of the
        // touch is not lost.
        found->phase = TouchPhase::Moved;
    }
}

}  // namespace longshot
