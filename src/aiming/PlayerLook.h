#pragma once

#include <climits>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class FieldTable;
class OperationTable;
class PlayScreenController;
class PlayerLookLimit;
class Slider;

// Turns the sniper's view: finger drags outside the zoom strip at the left fifth of the screen
// and the "Mouse X"/"Mouse Y" axes move a target yaw and pitch, divided by the zoom slider's
// value, kept inside the player position's look limits; the view eases towards the target on
// real time, so a frozen game still turns.
class PlayerLook : public Component {
  public:
    static constexpr std::string_view kTypeName = "PlayerLook";
    static constexpr int kNoZoomTouch = INT_MIN;
    static constexpr float kZoomStrip = 0.2f;  // of the screen width, from the left

    Ref<PlayScreenController> PlayScreenCtrl;
    Ref<Slider> ZoomSlider;
    float PlayerYTargetAngle = 0;
    float PlayerXTargetAngle = 0;
    float OffsetX = 0;
    float OffsetY = 0;
    int ZoomTouchId = kNoZoomTouch;
    bool DontMove = false;
    Ref<PlayerLookLimit> PlayerLimit;

    // Once before the first frame: the start orientation and the limits of "PlayerPos".
    void Start() override;
    // Every frame: input, limits and easing, unless the mission is not started or the look is
    // locked.
    void Update() override;

    void LockMove(bool locked) { DontMove = locked; }

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    // The zoom slider's value now: 1 without a slider, and for a value that is not above 0.
    float ZoomValue();
    void TurnByAxes(float dt);
    void TurnByTouches(float dt);
    void ClampToLimits();
    void EaseTowardsTarget(float dt);

    bool zoomValueWarned_ = false;
};

}  // namespace longshot
