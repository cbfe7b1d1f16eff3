#include "platform/window/Window.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/log/Log.h"

namespace longshot {

namespace {

// Both the off-screen EGL path and Xvfb's GLX get the same framebuffer when asked for the
// same depth and stencil.
void AskForContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

Uint32 WindowFlags(const Window::Settings& settings) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    return flags;
}

// SDL falls back to drawing off screen when no display answers; a player would see nothing,
// so only a run that asked for it by name gets it.
bool DrawsNowhereUnasked() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr)
        return true;
    const std::string current = driver;
    if (current != "offscreen" && current != "dummy")
        return false;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked == nullptr || std::string(asked).find(current) == std::string::npos;
}

Refusal Refuse(const std::string& what) {
    std::string why = what + ": " + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return Refusal{why};
}

}  // namespace

Result<std::unique_ptr<Window>> Window::Open(const Settings& settings, Log& log) {
    if (settings.width <= 0 || settings.height <= 0)
        return Refusal{"window size " + std::to_string(settings.width) + "x" +
                       std::to_string(settings.height) + " is not positive"};
    // Asked before SDL, whose probing of absent displays prints lines of its own.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr) {
        return Refusal{"no display: neither $DISPLAY nor $WAYLAND_DISPLAY is set"};
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return Refuse("no display");
    }
    if (DrawsNowhereUnasked()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Refusal{"no display: neither $DISPLAY nor $WAYLAND_DISPLAY answers"};
    }
    AskForContext();
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, WindowFlags(settings));
    if (window == nullptr)
        return Refuse("no window");
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        Refusal refusal = Refuse("no OpenGL 3.3 core context");
        SDL_DestroyWindow(window);
        return refusal;
    }
    // Vsync is a wish: some drivers (the off-screen one) cannot, and the game runs without.
    if (SDL_GL_SetSwapInterval(1) != 0)
        log.Debug(std::string("no vsync: ") + SDL_GetError());
    return std::unique_ptr<Window>(new Window(window, context));
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::PollEvents(const std::function<void(const SDL_Event&)>& handle) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT)
            closing_ = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
            closing_ = true;
        if (handle)
            handle(event);
    }
    return !closing_;
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
}

int Window::width() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

}  // namespace longshot
