/*
 * Gathers look input into a target yaw and pitch and lets the object's local rotation follow it.
 * Both angles are measured from the orientation found at start, so 0 and 0 mean the starting view.
 * Each running frame adds the axis input, then the touch input, clamps the sum to the limits and
 * only then eases. One finger may be marked as the slider's, and its drags are left out of the
 * turn.
 */
#include "aiming/PlayerLook.h"

#include <cmath>
#include <string>

#include "aiming/PlayerLookLimit.h"
#include "mission/PlayScreenController.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Rotation.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Slider.h"

namespace longshot {

namespace {

constexpr float kAxisRate = 100;  // degrees per second at full axis
constexpr float kTouchRate = 4;   // degrees per pixel per second
constexpr float kEaseRate = 3;    // share of the remaining turn per second
constexpr std::string_view kPlayerPosTag = "PlayerPos";

}  // namespace

void PlayerLook::Start() {
    const glm::vec3 euler = transform().localEulerAngles();
    // Only pitch and yaw are kept; the easing target always has a roll of 0, so an authored roll
    // fades out.
    OffsetX = euler.x;
    OffsetY = euler.y;
    if (GameObject* place = engine().FindWithTag(kPlayerPosTag)) {
        if (auto* limit = place->GetComponent<PlayerLookLimit>()) {
            PlayerLimit = RefTo(*limit);
        }
    }
    if (!PlayerLimit) {
        log().Warning(
            "PlayerLook on \"" + gameObject().name() +
            "\": no object tagged \"PlayerPos\" with a PlayerLookLimit; the view turns without "
            "limits");
    }
    if (!PlayScreenCtrl) {
        log().Warning("PlayerLook on \"" + gameObject().name() +
                      "\": no PlayScreenCtrl; the view stays still");
    }
}

void PlayerLook::Update() {
    // This stops the easing too: a locked view halts where it is and resumes towards the old
    // target once unlocked.
    if (!PlayScreenCtrl || !PlayScreenCtrl->IsGameStarted || DontMove) {
        return;
    }
    // Real time: the view turns at the same pace while the game is slowed or frozen.
    const float dt = engine().time().unscaledDeltaTime();
    TurnByAxes(dt);
    TurnByTouches(dt);
    // Clamping the stored angles, not just the view, means that input pushed past a limit does not
    // pile up and turning back responds at once.
    ClampToLimits();
    EaseTowardsTarget(dt);
}

float PlayerLook::ZoomValue() {
    if (!ZoomSlider) {
        return 1;
    }
    const float value = ZoomSlider->value();
    // The comparison already rejects NaN, and isfinite rejects infinity, which would reduce every
    // turn to 0.
    if (value > 0 && std::isfinite(value)) {
        return value;
    }
    // The value is read for each input that turns the view, so the warning is given once per
    // component to keep the log readable.
    if (!zoomValueWarned_) {
        zoomValueWarned_ = true;
        log().Warning("PlayerLook on \"" + gameObject().name() + "\": ZoomSlider value " +
                      std::to_string(value) + " is not above 0; turning as at 1");
    }
    return 1;
}

void PlayerLook::TurnByAxes(float dt) {
    const Input& input = engine().input();
    const float x = input.GetAxis("Mouse X");
    const float y = input.GetAxis("Mouse Y");
    if (x == 0 && y == 0) {
        return;
    }
    // Full axis for 0.02 s turns 2 degrees at zoom 1 and 0.5 at zoom 4, so aiming gets finer as
    // the zoom grows.
    PlayerYTargetAngle += x * kAxisRate * dt / ZoomValue();
    // Positive pitch looks down, as the limits show, so an upward axis has to lower the angle.
    PlayerXTargetAngle += y * -kAxisRate * dt / ZoomValue();
}

void PlayerLook::TurnByTouches(float dt) {
    const Input& input = engine().input();
    // On a screen 1000 pixels wide the strip covers x from 0 up to, but not including, 200.
    const float strip = kZoomStrip * static_cast<float>(input.screenWidth());
    for (const Touch& touch : input.touches()) {
        switch (touch.phase) {
            case TouchPhase::Began:
                // The zoom slider lies in the left strip: that finger works the slider.
                if (touch.position.x < strip) {
                    // Only where the finger lands counts: it stays the slider's after sliding out
                    // of the strip, and a finger that drifts in still turns the view. A later
                    // finger landing here takes over the mark.
                    ZoomTouchId = touch.fingerId;
                }
                break;
            case TouchPhase::Moved:
                if (touch.fingerId != ZoomTouchId) {
                    // A drag of 10 pixels in a 0.02 s frame at zoom 2 adds 0.4 degrees.
                    PlayerYTargetAngle += touch.deltaPosition.x * kTouchRate * dt / ZoomValue();
                    PlayerXTargetAngle += touch.deltaPosition.y * -kTouchRate * dt / ZoomValue();
                }
                break;
            case TouchPhase::Ended:
                if (touch.fingerId == ZoomTouchId) {
                    // Clearing the mark lets a later finger that is given the same id turn the
                    // view again.
                    ZoomTouchId = kNoZoomTouch;
                }
                break;
            case TouchPhase::Stationary:
            case TouchPhase::Cancelled:
                // A cancelled zoom finger stays marked until another lands in the strip.
                break;
        }
    }
}

void PlayerLook::ClampToLimits() {
    if (!PlayerLimit) {
        return;
    }
    const PlayerLookLimit& limit = *PlayerLimit.get();
    // Upper bound first, lower bound last: when the two cross, the lower one wins.
    if (PlayerYTargetAngle > static_cast<float>(limit.right)) {
        PlayerYTargetAngle = static_cast<float>(limit.right);
    }
    // The left and up limits are stored as positive amounts and negated here: left 30 and right 45
    // allow a yaw from -30 to 45.
    if (PlayerYTargetAngle < -static_cast<float>(limit.left)) {
        PlayerYTargetAngle = -static_cast<float>(limit.left);
    }
    if (PlayerXTargetAngle > static_cast<float>(limit.down)) {
        PlayerXTargetAngle = static_cast<float>(limit.down);
    }
    if (PlayerXTargetAngle < -static_cast<float>(limit.up)) {
        PlayerXTargetAngle = -static_cast<float>(limit.up);
    }
}

void PlayerLook::EaseTowardsTarget(float dt) {
    // The start offsets are added after clamping, so the limits count from the starting view: with
    // an offset of 90 and a right limit of 45, yaw stops at 135.
    const glm::quat target =
        QuaternionFromEuler({PlayerXTargetAngle + OffsetX, PlayerYTargetAngle + OffsetY, 0});
    // At 0.02 s this covers 0.06 of the remaining turn, so the view moves fast at first and slows
    // as it nears the target.
    transform().SetLocalRotation(Nlerp(transform().localRotation(), target, kEaseRate * dt));
}

const FieldTable& PlayerLook::Fields() {
    static constexpr Field fields[] = {
        MakeField<&PlayerLook::PlayScreenCtrl>("PlayScreenCtrl"),
        MakeField<&PlayerLook::ZoomSlider>("ZoomSlider"),
        MakeField<&PlayerLook::PlayerYTargetAngle>("PlayerYTargetAngle"),
        MakeField<&PlayerLook::PlayerXTargetAngle>("PlayerXTargetAngle"),
        MakeField<&PlayerLook::OffsetX>("OffsetX"),
        MakeField<&PlayerLook::OffsetY>("OffsetY"),
        MakeField<&PlayerLook::ZoomTouchId>("ZoomTouchId"),
        MakeField<&PlayerLook::DontMove>("DontMove"),
        MakeField<&PlayerLook::PlayerLimit>("PlayerLimit"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& PlayerLook::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&PlayerLook::LockMove>("LockMove"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
