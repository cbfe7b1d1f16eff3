#include "app/LookSteer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "aiming/PlayerLook.h"
#include "aiming/PlayerLookLimit.h"
#include "mission/PlayerShooting.h"
#include "platform/input/Input.h"
#include "platform/math/Angles.h"
#include "platform/math/Rotation.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Slider.h"

namespace longshot {
namespace {

// The look control's degrees per pixel of movement, per second of frame time, at zoom 1.
constexpr float kTouchRate = 4.0f;
// Drags smaller than this many pixels are not worth a frame.
constexpr float kLeastMove = 1e-3f;
// Kept between the finger and the screen's edges and the zoom strip.
constexpr float kMargin = 8.0f;
// A finger that has had nothing to do for this many frames lifts.
constexpr int kRestingFrames = 10;

// The view as the look control turns it: its own Euler angles, pitch in (-180, 180].
ShotAim::Angles RigAngles(const PlayerLook& look) {
    const glm::vec3 euler = EulerFromQuaternion(look.transform().localRotation());
    return {euler.y, WrapAngle180(euler.x)};
}

// What the rig turns within: its parent's rotation in the world.
glm::quat ParentRotation(const PlayerLook& look) {
    const Transform& rig = look.transform();
    return rig.rotation() * glm::inverse(rig.localRotation());
}

}  // namespace

ShotAim::Angles LookSteer::TargetFor(glm::vec3 point) const {
    const Transform& aimer = shooting_.transform();
    // Both directions as seen from the rig's parent, in which its angles are measured.
    const glm::quat toParent = glm::inverse(ParentRotation(look_));
    const ShotAim::Angles wanted = ShotAim::AnglesOf(toParent * (point - aimer.position()));
    const ShotAim::Angles shot = ShotAim::AnglesOf(toParent * aimer.forward());
    const ShotAim::Angles rig = RigAngles(look_);
    // The aiming object may sit turned on the rig; that turn goes with the rig.
    const float rigYaw = wanted.yaw - DeltaAngle(rig.yaw, shot.yaw);
    const float rigPitch = wanted.pitch - (shot.pitch - rig.pitch);
    return {DeltaAngle(look_.OffsetY, rigYaw), WrapAngle180(rigPitch - look_.OffsetX)};
}

std::optional<std::string> LookSteer::OutsideLimits(ShotAim::Angles target) const {
    const PlayerLookLimit* limit = look_.PlayerLimit.get();
    if (limit == nullptr) {
        return std::nullopt;
    }
    const auto degrees = [](float value) { return std::to_string(std::lround(value)); };
    if (target.yaw > static_cast<float>(limit->right) ||
        target.yaw < -static_cast<float>(limit->left)) {
        return "a turn of " + degrees(target.yaw) + " degrees, outside -" +
               std::to_string(limit->left) + " to " + std::to_string(limit->right);
    }
    if (target.pitch > static_cast<float>(limit->down) ||
        target.pitch < -static_cast<float>(limit->up)) {
        return "a pitch of " + degrees(target.pitch) + " degrees, outside -" +
               std::to_string(limit->up) + " to " + std::to_string(limit->down);
    }
    return std::nullopt;
}

float LookSteer::Zoom() const {
    const Slider* slider = look_.ZoomSlider.get();
    return slider != nullptr ? slider->value() : 1.0f;
}

glm::vec2 LookSteer::PixelsFor(ShotAim::Angles turn) const {
    const float perPixel = kTouchRate * static_cast<float>(frameSeconds_) / Zoom();
    return {turn.yaw / perPixel, -turn.pitch / perPixel};
}

void LookSteer::Steer(Input& input, ShotAim::Angles target) {
    const ShotAim::Angles turn{target.yaw - look_.PlayerYTargetAngle,
                               target.pitch - look_.PlayerXTargetAngle};
    const glm::vec2 pixels = PixelsFor(turn);
    if (glm::length(pixels) < kLeastMove) {
        // A finger resting on the screen costs the widgets a layout every frame.
        if (++stillFrames_ >= kRestingFrames) {
            Lift(input);
        }
        return;
    }
    stillFrames_ = 0;
    const float width = static_cast<float>(input.screenWidth());
    const float height = static_cast<float>(input.screenHeight());
    if (!finger_) {
        // Right of the zoom strip, in the middle of what is left: the scope, no buttons.
        finger_ = glm::vec2((PlayerLook::kZoomStrip * width + width) * 0.5f, height * 0.5f);
        input.QueueTouch(TouchPhase::Began, kFinger, *finger_);
        return;
    }
    const glm::vec2 low(PlayerLook::kZoomStrip * width + kMargin, kMargin);
    const glm::vec2 high(width - kMargin, height - kMargin);
    const glm::vec2 to = glm::clamp(*finger_ + pixels, low, high);
    if (glm::length(to - *finger_) < kLeastMove) {
        Lift(input);
        return;
    }
    finger_ = to;
    input.QueueTouch(TouchPhase::Moved, kFinger, to);
}

void LookSteer::Lift(Input& input) {
    if (finger_) {
        input.QueueTouch(TouchPhase::Ended, kFinger, *finger_);
        finger_.reset();
    }
}

}  // namespace longshot
