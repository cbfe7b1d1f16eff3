#pragma once

#include <memory>

#include "platform/scene/EngineWorld.h"

namespace longshot {

class AdPanel;
class Dropdown;
class Engine;
class InputField;

// Routes the frame's touches to the widgets under them, topmost first (popups above the
// screens that opened them): a tap (began and ended on the same widget) clicks a Button (a
// not-interactable one ignores it), a touch on a Slider drags its value, a tap on an
// InputField focuses it (typed text and backspaces then reach it), a tap on a Dropdown opens
// and chooses. Front ends make it with `engine.world<UiInputRouter>()`; headless and window
// alike, so the driver's touch commands press buttons too. While a full-screen ad shows, it
// takes every touch: only its close control answers, once the countdown has run out.
// Positions are laid out by UiLayout at the input's screen size.
class UiInputRouter : public EngineWorld {
  public:
    explicit UiInputRouter(Engine& engine);
    ~UiInputRouter() override;

    // Once per frame after the Updates: the frame's touches reach the widgets, then the typed
    // text and backspaces (in that order) reach the focused field.
    void AfterUpdates() override;

    // The field typing goes to; null when none.
    InputField* focused() const;
    // The dropdown whose option list is open (the renderer draws it); null when none.
    Dropdown* openDropdown() const;
    // What the ad networks show, as of this frame.
    const AdPanel& adPanel() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace longshot
