#pragma once

union SDL_Event;

namespace longshot {

class Input;

// Turns SDL's events into the input state: the mouse is finger 0 (its left button), touch
// screens keep their finger ids; keys and the mouse also drive the named axes ("Mouse X",
// "Mouse Y", "Horizontal") and the button "Zoom"; typed text and backspace reach the focused
// input field. The controls are listed in docs/controls.md.
class SdlInput {
  public:
    explicit SdlInput(Input& input) : input_(input) {}

    // `windowHeight` turns SDL's top-left pixels into the game's bottom-left ones.
    void Handle(const SDL_Event& event, int windowWidth, int windowHeight);
    // Once per frame before the engine's frame: axes from held keys, mouse motion since the
    // last frame.
    void BeginFrame();

  private:
    Input& input_;
    float mouseDeltaX_ = 0;
    float mouseDeltaY_ = 0;
};

}  // namespace longshot
