#pragma once

#include <memory>

namespace longshot {

class Engine;
class Log;
class ResourceLoader;
class Window;

// Draws the widgets (Text, Image, Button, Slider, Dropdown, InputField) of every active object
// at their RectTransform rectangles scaled to the window, popups above the screens that opened
// them, and the ad networks' banners and full-screen ads on top, with the packaged font. Texts
// are laid out by TextLayout (aligned, wrapped, cut at their rect); named image sprites come
// from UiSprites, an unknown name is a plain rectangle with one log line per name. Dear
// ImGui draws; our widget components stay the truth (the UI input router handles the input).
class UiRenderer {
  public:
    UiRenderer(Window& window, const ResourceLoader& resources, Log& log);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Over whatever was drawn before, at that size.
    void Draw(Engine& engine, int width, int height);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace longshot
