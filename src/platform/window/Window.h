#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Result.h"

union SDL_Event;
struct SDL_Window;

namespace longshot {

class Log;

// The game's one window: SDL2 with an OpenGL 3.3 core context (24-bit depth, 8-bit stencil,
// vsync), resizable, optionally full screen. Everything that draws runs on its context.
class Window {
  public:
    struct Settings {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        std::string title = "Longshot";
    };

    // Nothing when no display or no GL 3.3 context can be had, with why.
    [[nodiscard]] static Result<std::unique_ptr<Window>> Open(const Settings& settings, Log& log);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands every pending event to `handle`; false once the window was asked to close.
    bool PollEvents(const std::function<void(const SDL_Event&)>& handle);
    void Present();
    // The drawable size in pixels.
    int width() const;
    int height() const;
    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }

  private:
    Window(SDL_Window* window, void* context) : window_(window), context_(context) {}

    SDL_Window* window_;
    void* context_;
    bool closing_ = false;
};

}  // namespace longshot
