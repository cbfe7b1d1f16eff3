#pragma once

#include <string_view>

#include "menus/CountdownSettings.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class FieldTable;
class OperationTable;
class Text;

// Counts down on the splash screen, one number a second of game time, then moves on to the
// next scene.
class SplashCountdown : public Component {
  public:
    static constexpr std::string_view kTypeName = "SplashCountdown";

    CountdownSettings settings;
    Ref<Text> display;  // shows the number; the countdown also runs without one

    void Start() override;
    // One second passed: show the next number, or leave once the count is done.
    void Tick();
    int remaining() const { return remaining_; }

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    void Show();

    int remaining_ = 0;
};

}  // namespace longshot
