#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/Touch.h"

namespace longshot {

class Log;

// Input as the game reads it during one frame: touches, named axes and named buttons, and the
// screen size. Front ends (the driver, the window) queue raw input between frames; the engine
// applies it at the start of the next frame, so every component of a frame sees the same state.
class Input {
  public:
    explicit Input(Log& log) : log_(log) {}

    // Queued until the next frame starts. Positions are in pixels from the bottom-left.
    void QueueTouch(TouchPhase phase, int fingerId, glm::vec2 position);
    // Axis values and the screen size apply at once and stay until set again; front ends set
    // them between frames.
    void SetAxis(std::string_view name, float value);
    // The button reads as pressed during the next frame only.
    void QueueButtonPress(std::string_view name);
    void SetScreenSize(int width, int height);
    // Text typed since the last frame (keyboard or on-screen), for the focused input field;
    // readable during the next frame only.
    void QueueText(std::string_view text);
    // Backspace presses since the last frame, likewise.
    void QueueBackspace();
    const std::string& typedText() const { return typedText_; }
    int backspaces() const { return backspaces_; }

    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch* FindTouch(int fingerId) const;
    // 0 for an axis nobody set.
    float GetAxis(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // Called by the engine at the start of each frame.
    void BeginFrame();

  private:
    struct QueuedTouch {
        TouchPhase phase;
        int fingerId;
        glm::vec2 position;
    };
    void Apply(const QueuedTouch& event);

    Log& log_;
    std::vector<Touch> touches_;
    std::vector<QueuedTouch> queuedTouches_;
    std::map<std::string, float, std::less<>> axes_;
    std::vector<std::string> queuedButtons_;
    std::vector<std::string> buttonsDown_;
    std::string queuedText_;
    std::string typedText_;
    int queuedBackspaces_ = 0;
    int backspaces_ = 0;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
};

}  // namespace longshot
