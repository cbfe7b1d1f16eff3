#pragma once

#include <array>

#include "platform/animation/SkinnedMeshRenderer.h"

namespace longshot {

// A figure's build (limb lengths and widths for its height) and the poses made from it, in the
// figure's own space: soles on y = 0, facing +z. Cycle phases run over [0, 1).
class FigureRig {
  public:
    using Limbs = std::array<SkinnedMeshRenderer::LimbPose, SkinnedMeshRenderer::kLimbCount>;

    static constexpr float kDefaultHeight = 1.8f;
    static constexpr float kWalkSpeed = 1.5f;
    static constexpr float kRunSpeed = 3.6f;
    static constexpr float kIdlePeriod = 4.0f;  // one slow breath
    static constexpr float kFallSeconds = 0.8f;

    explicit FigureRig(float height) : scale_(height / kDefaultHeight) {}

    // Seconds per gait cycle (a step of each leg) at the gait's speed, so planted feet keep
    // pace with the ground.
    float walkPeriod() const;
    float runPeriod() const;

    Limbs Stand() const { return Idle(0); }
    Limbs Idle(float phase) const;
    Limbs Walk(float phase) const;
    Limbs Run(float phase) const;
    // `from` eased into standing while turning about the toes (forward) or heels (backward),
    // `seconds` into the fall; from kFallSeconds on it lies still on the ground.
    Limbs Fall(const Limbs& from, bool forward, float seconds) const;

  private:
    struct Gait;
    struct UpperBody;

    float Period(const Gait& gait) const;
    Limbs Stride(const Gait& gait, float phase) const;
    void PoseLeg(Limbs& limbs, int thigh, float side, float hipY, glm::vec2 foot) const;
    void PoseUpperBody(Limbs& limbs, const UpperBody& upper, float hipY) const;

    float scale_;
};

}  // namespace longshot
