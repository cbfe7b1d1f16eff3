#include "app/DesktopFront.h"

#include <SDL.h>

#include <istream>
#include <ostream>

#include "app/HeadlessDriver.h"
#include "platform/scene/Engine.h"
#include "platform/time/SteadyRealClock.h"
#include "platform/window/Screenshot.h"
#include "platform/window/Window.h"
#include "platform/window/WorldRenderer.h"

// The widget drawing, input and sound parts are built beside this one; each joins the loop
// once its source is in the tree (the build says which are).
#ifdef LONGSHOT_HAS_UI_RENDERER
#include "platform/window/UiRenderer.h"
#endif
#ifdef LONGSHOT_HAS_SDL_INPUT
#include "platform/window/SdlInput.h"
#endif
#ifdef LONGSHOT_HAS_AUDIO_PLAYER
#include "platform/window/AudioPlayer.h"
#endif
#ifdef LONGSHOT_HAS_UI_INPUT_ROUTER
#include "platform/ui/UiInputRouter.h"
#endif

namespace longshot {

struct DesktopFront::Parts {
    Parts(Engine& engine, Window& window)
        : world(engine.log())
#ifdef LONGSHOT_HAS_UI_RENDERER
          ,
          widgets(window, engine.resources(), engine.log())
#endif
#ifdef LONGSHOT_HAS_SDL_INPUT
          ,
          input(engine.input())
#endif
#ifdef LONGSHOT_HAS_AUDIO_PLAYER
          ,
          audio(engine.resources(), engine.log())
#endif
    {
        (void)window;
    }

    WorldRenderer world;
#ifdef LONGSHOT_HAS_UI_RENDERER
    UiRenderer widgets;
#endif
#ifdef LONGSHOT_HAS_SDL_INPUT
    SdlInput input;
#endif
#ifdef LONGSHOT_HAS_AUDIO_PLAYER
    AudioPlayer audio;
#endif
};

DesktopFront::DesktopFront(HeadlessDriver& driver, std::unique_ptr<Window> window)
    : driver_(driver),
      window_(std::move(window)),
      parts_(std::make_unique<Parts>(driver.engine(), *window_)) {
#ifdef LONGSHOT_HAS_UI_INPUT_ROUTER
    driver_.engine().world<UiInputRouter>();
#endif
    driver_.context().SetPhotographer([this](const std::filesystem::path& file) {
        Draw();
        return SaveScreenshot(window_->width(), window_->height(), file);
    });
}

DesktopFront::~DesktopFront() {
    driver_.context().SetPhotographer({});
}

int DesktopFront::Run(std::istream* script, std::ostream& out) {
    if (script != nullptr)
        RunScript(*script, out);
    if (!driver_.quitRequested())
        Play();
    return driver_.exitStatus();
}

void DesktopFront::RunScript(std::istream& script, std::ostream& out) {
    (void)driver_.Run(script, out, [this] {
        // Closing the window during a script lets the events pile up harmlessly; the script
        // still runs to its end.
        (void)window_->PollEvents({});
        Draw();
        window_->Present();
    });
}

void DesktopFront::Play() {
    const SteadyRealClock clock;
    double last = clock.Seconds();
    while (!driver_.quitRequested()) {
        const double now = clock.Seconds();
        if (!PlayFrame(now - last))
            return;
        last = now;
    }
}

bool DesktopFront::PlayFrame(double seconds) {
    const int width = window_->width();
    const int height = window_->height();
    const bool open = window_->PollEvents([&](const SDL_Event& event) {
#ifdef LONGSHOT_HAS_SDL_INPUT
        parts_->input.Handle(event, width, height);
#else
        (void)event;
        (void)width;
        (void)height;
#endif
    });
    if (!open)
        return false;
#ifdef LONGSHOT_HAS_SDL_INPUT
    parts_->input.BeginFrame();
#endif
    driver_.context().RunFrameAfter(seconds);
#ifdef LONGSHOT_HAS_AUDIO_PLAYER
    parts_->audio.Sync(driver_.engine());
#endif
    Draw();
    window_->Present();
    return true;
}

void DesktopFront::Draw() {
    const int width = window_->width();
    const int height = window_->height();
    parts_->world.Draw(driver_.engine(), width, height);
#ifdef LONGSHOT_HAS_UI_RENDERER
    parts_->widgets.Draw(driver_.engine(), width, height);
#endif
}

}  // namespace longshot
