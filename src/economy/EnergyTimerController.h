#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class EnergyManager;
class Text;

// Shows the time left to the next energy point on the Text of its object, in real seconds, so
// it keeps counting while the game's time scale is 0. It only reads the manager's countdown:
// any number of labels show the same time.
class EnergyTimerController : public Component {
  public:
    static constexpr std::string_view kTypeName = "EnergyTimerController";

    // "m:ss" with the whole minutes unpadded ("10:00", "1:05", "0:59"); empty for 0 or less.
    static std::string CountdownText(int seconds);

    // Finds the manager on the object tagged "MainScripts", again until there is one.
    void Update() override;

  private:
    Text* Label();
    EnergyManager* Manager();

    Ref<Text> label_;
    Ref<EnergyManager> manager_;
    bool missingLabelReported_ = false;
    bool shownOnce_ = false;
    int shownSeconds_ = 0;
};

}  // namespace longshot
