#pragma once

namespace longshot {

// The game asks the application to end. The front end that runs the frame loop watches the
// request and stops there, so the engine, its scene, the manager host and the save store are
// torn down the ordinary way: headless after the answer to the current command, the window
// before its next frame (it then closes).
class AppQuit {
  public:
    void Request() { requested_ = true; }
    bool requested() const { return requested_; }

  private:
    bool requested_ = false;
};

}  // namespace longshot
