#pragma once

#include <cstdint>
#include <set>
#include <string_view>

union SDL_Event;

namespace longshot {

class Input;

// Turns SDL's events into the input state: the mouse is finger 0 (its left button), touch
// screens keep their finger ids; keys and the mouse also drive the named axes ("Mouse X",
// "Mouse Y", "Horizontal") and the button "Zoom"; typed text and backspace reach the focused
// input field. The controls are listed in docs/controls.md.
class SdlInput {
  public:
    // The mouse's left button is this finger.
    static constexpr int kMouseFinger = 0;
    // Touch-screen finger ids are moved up by this, so they never read as the mouse.
    static constexpr int kTouchFingerOffset = 1;
    // "Mouse X"/"Mouse Y" per pixel the mouse moved with its right button held since the last
    // frame. The look multiplies the axes by the frame time, so they are rates: at 60 frames a
    // second, a 10 px step turns an unscoped view by about 30 degrees a second.
    static constexpr float kLookAxisPerPixel = 3.0f;
    // "Mouse X"/"Mouse Y" while an arrow key or W/A/S/D is held: a steady turn.
    static constexpr float kLookAxisFromKeys = 40.0f;
    // A right press and release within this many pixels is a click (a "Zoom"), not a look drag.
    static constexpr int kRightClickSlop = 4;

    explicit SdlInput(Input& input) : input_(input) {}

    // Between frames, for every event SDL gives. `windowHeight` turns SDL's top-left pixels
    // into the game's bottom-left ones; touch screens report 0..1 of the window's size.
    void Handle(const SDL_Event& event, int windowWidth, int windowHeight);
    // Once per frame before the engine's frame: axes from held keys, mouse motion since the
    // last frame. An axis nothing here drives, now or in the frame before, is left alone, so
    // a script's values stay while the player keeps still.
    void BeginFrame();

  private:
    void HandleMouseButton(const SDL_Event& event, int windowHeight);
    void HandleMouseMotion(const SDL_Event& event, int windowHeight);
    void HandleFinger(const SDL_Event& event, int windowWidth, int windowHeight);
    void HandleKey(const SDL_Event& event);
    void HandleWindow(const SDL_Event& event);
    bool Held(int keycode) const { return heldKeys_.count(keycode) > 0; }
    float KeyAxis(int negativeA, int negativeB, int positiveA, int positiveB) const;
    void Drive(std::string_view axis, float value, float& lastValue);
    static int FingerIdOf(std::int64_t sdlFinger);

    Input& input_;
    float mouseDeltaX_ = 0;
    float mouseDeltaY_ = 0;
    bool leftDown_ = false;
    bool rightDown_ = false;
    int rightTravel_ = 0;   // pixels moved since the right button went down
    float lastMouseX_ = 0;  // the axes as this last set them
    float lastMouseY_ = 0;
    float lastHorizontal_ = 0;
    std::set<int> heldKeys_;
};

}  // namespace longshot
