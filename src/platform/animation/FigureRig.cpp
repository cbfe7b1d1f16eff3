#include "platform/animation/FigureRig.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "platform/math/Rotation.h"

namespace longshot {

namespace {

using Limb = SkinnedMeshRenderer::Limb;
using LimbPose = SkinnedMeshRenderer::LimbPose;

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// The build of a figure 1.8 tall; every length scales with the height.
constexpr float kHipY =
    0.90f;  // the hip joints; the soles are on the ground when legs are straight
constexpr float kHipX = 0.11f;  // leaves a hand's width between the legs
constexpr float kThigh = 0.45f;
constexpr float kShin = 0.45f;                    // knee to sole
constexpr glm::vec2 kThighSection{0.12f, 0.14f};  // across (x) and deep (z)
constexpr glm::vec2 kShinSection{0.11f, 0.13f};
constexpr float kTorsoBottom = 0.86f;  // the crotch
constexpr float kTorsoTop = 1.64f;
constexpr glm::vec2 kTorsoSection{0.38f, 0.22f};
// Hits above 1.65 count as head shots, so the head starts above that line even mid-stride or
// leaning into a run, and nothing else reaches it.
constexpr float kHeadCenterY = 1.7425f;
constexpr glm::vec3 kHeadSize{0.18f, 0.115f, 0.21f};
constexpr float kShoulderX = 0.245f;
constexpr float kShoulderY = 1.56f;
constexpr float kUpperArm = 0.30f;
constexpr float kShoulderCap = 0.04f;  // the upper arm reaches a little above its joint
constexpr float kLowerArm = 0.34f;     // elbow to fingertips
constexpr glm::vec2 kArmSection{0.09f, 0.10f};
constexpr float kFallBlendSeconds = 0.3f;  // to ease out of a stride into the fall

// A direction in the sagittal plane as (z, y), `degrees` forward of straight down.
glm::vec2 Hanging(float degrees) {
    const float radians = glm::radians(degrees);
    return {std::sin(radians), -std::cos(radians)};
}

// The turn that points a box's -y axis along the unit sagittal direction `dir` (z, y).
glm::quat AlongSagittal(glm::vec2 dir) {
    const float cosine = std::clamp(-dir.y, -1.0f, 1.0f);
    const float halfCos = std::sqrt(std::max(0.0f, (1 + cosine) / 2));
    const float halfSin = std::copysign(std::sqrt(std::max(0.0f, (1 - cosine) / 2)), dir.x);
    return {halfCos, -halfSin, 0, 0};
}

// Tips +y towards +z by `degrees` (the body leaning forward).
glm::quat Pitch(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3{1, 0, 0});
}

// A box `length` long from `joint` along `dir` (z, y), `back` of it behind the joint.
LimbPose Segment(float x, glm::vec2 joint, glm::vec2 dir, float length, glm::vec2 section,
                 float back = 0) {
    const glm::vec2 center = joint + dir * ((length - back) / 2);
    return {{x, center.y, center.x}, AlongSagittal(dir), {section.x, length + back, section.y}};
}

float Wrap(float phase) {
    return phase - std::floor(phase);
}

float LowestPoint(const FigureRig::Limbs& limbs) {
    float lowest = limbs[0].center.y;
    for (const auto& limb : limbs) {
        const glm::mat3 axes = glm::mat3_cast(limb.rotation);
        const float reach = std::abs(axes[0].y) * limb.size.x + std::abs(axes[1].y) * limb.size.y +
                            std::abs(axes[2].y) * limb.size.z;
        lowest = std::min(lowest, limb.center.y - reach / 2);
    }
    return lowest;
}

}  // namespace

// Lengths at the 1.8 build: `step` is how far the body moves per step.
struct FigureRig::Gait {
    float speed;
    float step;
    float stance;  // of the cycle each foot spends on the ground
    float lift;    // of the swinging foot
    float crouch;  // the hips held lower
    float bob;     // the hips dip this much as the feet pass their widest
    float lean;    // degrees forward
    float armSwing;
    float elbow;
    float elbowSwing;  // more bend as the arm comes forward
};

struct FigureRig::UpperBody {
    float lean = 0;
    float headTilt = 0;
    glm::vec2 armL{0, 0};  // the upper arm's degrees forward, and the elbow's bend
    glm::vec2 armR{0, 0};
};

namespace {

constexpr float kWalkStep = 0.70f;
constexpr float kRunStep = 1.10f;

}  // namespace

float FigureRig::walkPeriod() const {
    return 2 * kWalkStep * scale_ / kWalkSpeed;
}

float FigureRig::runPeriod() const {
    return 2 * kRunStep * scale_ / kRunSpeed;
}

FigureRig::Limbs FigureRig::Idle(float phase) const {
    Limbs limbs;
    const float hipY = kHipY * scale_;
    PoseLeg(limbs, Limb::UpperLegL, -1, hipY, {0, 0});
    PoseLeg(limbs, Limb::UpperLegR, 1, hipY, {0, 0});
    const float sway = std::sin(kTau * phase);
    UpperBody upper;
    upper.lean = 1.0f * sway;
    upper.armL = {2 * sway, 8};
    upper.armR = {2 * sway, 8};
    PoseUpperBody(limbs, upper, hipY);
    return limbs;
}

FigureRig::Limbs FigureRig::Walk(float phase) const {
    static constexpr Gait kWalk{kWalkSpeed, kWalkStep, 0.5f, 0.10f, 0.012f, 0.015f, 3, 18, 12, 8};
    return Stride(kWalk, phase);
}

FigureRig::Limbs FigureRig::Run(float phase) const {
    static constexpr Gait kRun{kRunSpeed, kRunStep, 0.34f, 0.28f, 0.02f, 0, 8, 40, 85, 10};
    return Stride(kRun, phase);
}

float FigureRig::Period(const Gait& gait) const {
    return 2 * gait.step * scale_ / gait.speed;
}

// Each foot slides back under the hip at the gait's speed while it is down (so it stays put on
// the ground as the body moves on), then swings forward lifted.
FigureRig::Limbs FigureRig::Stride(const Gait& gait, float phase) const {
    const float reach = gait.speed * gait.stance * Period(gait);  // sole travel while down
    const auto foot = [&](float legPhase) -> glm::vec2 {
        if (legPhase < gait.stance) {
            return {reach / 2 - reach * legPhase / gait.stance, 0};
        }
        const float swing = (legPhase - gait.stance) / (1 - gait.stance);
        const float half = std::numbers::pi_v<float> * swing;
        return {-reach / 2 + reach * (1 - std::cos(half)) / 2, gait.lift * scale_ * std::sin(half)};
    };
    const float hipY =
        (kHipY - gait.crouch) * scale_ - gait.bob * scale_ * (1 + std::cos(2 * kTau * phase)) / 2;
    const glm::vec2 footL = foot(phase);
    const glm::vec2 footR = foot(Wrap(phase + 0.5f));
    Limbs limbs;
    PoseLeg(limbs, Limb::UpperLegL, -1, hipY, footL);
    PoseLeg(limbs, Limb::UpperLegR, 1, hipY, footR);
    // Each arm swings against the leg of its side.
    const float swingL = -footL.x / (reach / 2);
    const float swingR = -footR.x / (reach / 2);
    UpperBody upper;
    upper.lean = gait.lean;
    upper.headTilt = gait.lean * 0.3f;
    upper.armL = {gait.armSwing * swingL, gait.elbow + gait.elbowSwing * std::max(0.0f, swingL)};
    upper.armR = {gait.armSwing * swingR, gait.elbow + gait.elbowSwing * std::max(0.0f, swingR)};
    PoseUpperBody(limbs, upper, hipY);
    return limbs;
}

// Two-bone reach from the hip until the foot's lowest edge is at `foot` (z, y), the knee bending
// forward; a foot out of reach gets a straight leg pointing at it.
void FigureRig::PoseLeg(Limbs& limbs, int thigh, float side, float hipY, glm::vec2 foot) const {
    const float upper = kThigh * scale_;
    const float lower = kShin * scale_;
    const glm::vec2 hip{0, hipY};
    // A slanted shin stands on its heel or toe edge, higher than the middle of its sole.
    const float slant = std::abs(foot.x) / glm::length(foot - hip);
    foot.y += kShinSection.y * scale_ / 2 * slant;
    const glm::vec2 toFoot = foot - hip;
    const float distance = glm::length(toFoot);
    const glm::vec2 along = toFoot / distance;
    glm::vec2 thighDir = along;
    glm::vec2 shinDir = along;
    if (distance < upper + lower) {
        const float d = std::max(distance, std::abs(upper - lower) + 1e-4f);
        const float c =
            std::clamp((upper * upper + d * d - lower * lower) / (2 * upper * d), -1.0f, 1.0f);
        const float s = std::sqrt(1 - c * c);
        thighDir = {along.x * c - along.y * s, along.y * c + along.x * s};
        shinDir = glm::normalize(hip + along * d - (hip + thighDir * upper));
    }
    const float x = side * kHipX * scale_;
    const glm::vec2 knee = hip + thighDir * upper;
    limbs[thigh] = Segment(x, hip, thighDir, upper, kThighSection * scale_);
    limbs[thigh + 1] = Segment(x, knee, shinDir, lower, kShinSection * scale_);
}

// The torso, head and arms, built upright over the hips and then leant about them.
void FigureRig::PoseUpperBody(Limbs& limbs, const UpperBody& upper, float hipY) const {
    const float s = scale_;
    const float rise = hipY - kHipY * s;
    const glm::vec3 pivot{0, hipY, 0};
    const glm::quat body = Pitch(upper.lean);
    const auto place = [&](LimbPose limb) {
        limb.center = pivot + body * (limb.center - pivot);
        limb.rotation = body * limb.rotation;
        return limb;
    };
    const float torsoHeight = (kTorsoTop - kTorsoBottom) * s;
    limbs[Limb::Torso] = place({{0, (kTorsoBottom + kTorsoTop) / 2 * s + rise, 0},
                                {1, 0, 0, 0},
                                {kTorsoSection.x * s, torsoHeight, kTorsoSection.y * s}});
    limbs[Limb::Head] =
        place({{0, kHeadCenterY * s + rise, 0}, Pitch(upper.headTilt - upper.lean), kHeadSize * s});
    const auto arm = [&](int first, float side, glm::vec2 angles) {
        const float x = side * kShoulderX * s;
        const glm::vec2 shoulder{0, kShoulderY * s + rise};
        const glm::vec2 upperDir = Hanging(angles.x);
        const glm::vec2 elbow = shoulder + upperDir * (kUpperArm * s);
        limbs[first] =
            place(Segment(x, shoulder, upperDir, kUpperArm * s, kArmSection * s, kShoulderCap * s));
        limbs[first + 1] =
            place(Segment(x, elbow, Hanging(angles.x + angles.y), kLowerArm * s, kArmSection * s));
    };
    arm(Limb::UpperArmL, -1, upper.armL);
    arm(Limb::UpperArmR, 1, upper.armR);
}

FigureRig::Limbs FigureRig::Fall(const Limbs& from, bool forward, float seconds) const {
    const Limbs stand = Stand();
    const float t = std::max(0.0f, seconds);
    const float eased = std::min(1.0f, t / kFallBlendSeconds);
    const float blend = eased * eased * (3 - 2 * eased);
    const float progress = std::min(1.0f, t / kFallSeconds);
    // Slow at first, then faster, as a body tipping over.
    const float sign = forward ? 1.0f : -1.0f;
    const glm::quat turn = Pitch(sign * 90 * progress * progress);
    const glm::vec3 pivot{0, 0, sign * kShinSection.y / 2 * scale_};
    Limbs limbs;
    for (std::size_t i = 0; i < limbs.size(); ++i) {
        const glm::vec3 center = glm::mix(from[i].center, stand[i].center, blend);
        const glm::quat rotation = Nlerp(from[i].rotation, stand[i].rotation, blend);
        limbs[i] = {pivot + turn * (center - pivot), turn * rotation, stand[i].size};
    }
    // Whatever turns below the ground lifts the body instead.
    const float lift = -std::min(0.0f, LowestPoint(limbs));
    for (auto& limb : limbs) {
        limb.center.y += lift;
    }
    return limbs;
}

}  // namespace longshot
