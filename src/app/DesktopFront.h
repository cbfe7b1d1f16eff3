#pragma once

#include <iosfwd>
#include <memory>
#include <string_view>

namespace longshot {

class HeadlessDriver;
class Window;

// The game in its window: the headless driver's engine and commands, drawn. A script's commands
// run on the driver's fixed steps (deterministic) with the frame drawn and shown after each;
// then, unless the script quit, the game goes on interactively on the real clock: events to the
// input state, one engine frame, the sounds, the world, the widgets, shown. Gives the driver the
// photographer behind its `screenshot` command.
class DesktopFront {
  public:
    DesktopFront(HeadlessDriver& driver, std::unique_ptr<Window> window);
    ~DesktopFront();
    DesktopFront(const DesktopFront&) = delete;
    DesktopFront& operator=(const DesktopFront&) = delete;

    // The script (null: none) then play until the window closes or a quit; the driver's exit
    // status.
    int Run(std::istream* script, std::ostream& out);
    // Script commands until its end or a quit, answered to `out` as headless.
    void RunScript(std::istream& script, std::ostream& out);
    // Real-clock frames until the window closes or a quit.
    void Play();
    // One real-clock frame of `seconds`, drawn and shown; false once the window was closed.
    bool PlayFrame(double seconds);
    // The world and the widgets into the back buffer, not yet shown.
    void Draw();

    Window& window() { return *window_; }

  private:
    struct Parts;

    HeadlessDriver& driver_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace longshot
