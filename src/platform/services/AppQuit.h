#pragma once

#include <functional>
#include <utility>

namespace longshot {

// The game asks the application to end. The front end that runs the frame loop watches the
// request and stops there, so the engine, its scene, the manager host and the save store are
// torn down the ordinary way. A listener lets a front end react at once (a window closes).
class AppQuit {
  public:
    // Marks the run as ending; every call after the first changes nothing.
    void Request();
    bool requested() const { return requested_; }

    // Runs once, on the first request; replaces an earlier listener.
    void OnRequest(std::function<void()> listener) { listener_ = std::move(listener); }

  private:
    bool requested_ = false;
    std::function<void()> listener_;
};

}  // namespace longshot
