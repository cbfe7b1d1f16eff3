#include "app/DesktopFront.h"

#include <SDL.h>

#include <chrono>
#include <istream>
#include <ostream>
#include <thread>

#include "app/HeadlessDriver.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/time/SteadyRealClock.h"
#include "platform/window/AudioPlayer.h"
#include "platform/window/Screenshot.h"
#include "platform/window/SdlInput.h"
#include "platform/window/UiRenderer.h"
#include "platform/window/Window.h"
#include "platform/window/WorldRenderer.h"

namespace longshot {

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

}  // namespace

struct DesktopFront::Parts {
    Parts(Engine& engine, Window& window)
        : world(engine.log()),
          widgets(window, engine.resources(), engine.log()),
          input(engine.input()),
          audio(engine.resources(), engine.log()) {}

    WorldRenderer world;
    UiRenderer widgets;
    SdlInput input;
    AudioPlayer audio;
};

DesktopFront::DesktopFront(HeadlessDriver& driver, std::unique_ptr<Window> window)
    : driver_(driver),
      window_(std::move(window)),
      parts_(std::make_unique<Parts>(driver.engine(), *window_)) {
    // The window may open at any size (--width, --height) and says so only when resized; the
    // widgets must be hit where they are drawn from the first frame on.
    driver_.engine().input().SetScreenSize(window_->width(), window_->height());
    driver_.context().SetPhotographer([this](const std::filesystem::path& file) {
        Draw();
        return SaveScreenshot(window_->width(), window_->height(), file);
    });
}

DesktopFront::~DesktopFront() {
    driver_.context().SetPhotographer({});
}

int DesktopFront::Run(std::istream* script, std::ostream& out) {
    if (script != nullptr) {
        RunScript(*script, out);
    }
    if (!driver_.quitRequested()) {
        Play();
    }
    return driver_.exitStatus();
}

void DesktopFront::RunScript(std::istream& script, std::ostream& out) {
    (void)driver_.Run(script, out, [this] {
        // Events during a script are dropped, so the run stays the script's; a close asked
        // meanwhile ends the play that follows.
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
        if (!PlayFrame(now - last)) {
            return;
        }
        last = now;
        // Where vsync does not wait (off screen, some drivers) the loop would spin as fast as it
        // can draw; 60 frames a second will do.
        const double spare = kFrameSeconds - (clock.Seconds() - now);
        if (spare > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(spare));
        }
    }
}

bool DesktopFront::PlayFrame(double seconds) {
    const int width = window_->width();
    const int height = window_->height();
    const bool open = window_->PollEvents(
        [&](const SDL_Event& event) { parts_->input.Handle(event, width, height); });
    if (!open) {
        return false;
    }
    parts_->input.BeginFrame();
    driver_.context().RunFrameAfter(seconds);
    parts_->audio.Sync(driver_.engine());
    Draw();
    window_->Present();
    return true;
}

void DesktopFront::Draw() {
    const int width = window_->width();
    const int height = window_->height();
    parts_->world.Draw(driver_.engine(), width, height);
    parts_->widgets.Draw(driver_.engine(), width, height);
}

}  // namespace longshot
