#pragma once

#include <memory>

#include "platform/scene/EngineWorld.h"

namespace longshot {

class Engine;
class InputField;

// Routes the frame's touches to the widgets under them, topmost first (popups above the
// screens that opened them): a tap (began and ended on the same widget) clicks a Button (a
// not-interactable one ignores it), a touch on a Slider drags its value, a tap on an
// InputField focuses it (typed text and backspaces then reach it), a tap on a Dropdown opens
// and chooses. Front ends make it with `engine.world<UiInputRouter>()`; headless and window
// alike, so the driver's touch commands press buttons too.
class UiInputRouter : public EngineWorld {
  public:
    explicit UiInputRouter(Engine& engine);
    ~UiInputRouter() override;

    void AfterUpdates() override;

    InputField* focused() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace longshot
