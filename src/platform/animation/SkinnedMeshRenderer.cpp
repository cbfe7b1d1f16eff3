/*
 * Turns an animator's flags and the passing game time into box poses for a figure's limbs. Each
 * step picks a pose, moves a cycle phase or a fall clock forward, and asks a newly built FigureRig
 * for the limbs, which BakeMesh can then turn into triangles. The pose, the phase and the limbs a
 * fall began from carry over between steps. Awake has to run first, because until then every limb
 * is a box of zero size.
 */
#include "platform/animation/SkinnedMeshRenderer.h"

#include <cmath>
#include <cstddef>

#include "platform/animation/Animator.h"
#include "platform/animation/FigureRig.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldTable.h"
#include "platform/render/BoxMesh.h"
#include "platform/scene/Engine.h"

namespace longshot {

namespace {

// Outside this a figure cannot be drawn or hit sensibly.
constexpr float kMinHeight = 0.1f;
constexpr float kMaxHeight = 100.0f;

bool Falling(FigurePose pose) {
    return pose == FigurePose::FallForward || pose == FigurePose::FallBackward;
}

}  // namespace

// The order must follow the enumerators of FigurePose, because poseName() uses the enum value as
// an index here.
std::span<const std::string_view> EnumNames(FigurePose) {
    static constexpr std::string_view names[] = {"Idle",        "Walk",         "Run",
                                                 "FallForward", "FallBackward", "Dead"};
    return names;
}

void SkinnedMeshRenderer::Awake() {
    limbs_ = FigureRig(UsableHeight()).Stand();
}

void SkinnedMeshRenderer::Start() {
    Advance(0);
}

void SkinnedMeshRenderer::Update() {
    Advance(engine().time().deltaTime());
}

std::string_view SkinnedMeshRenderer::poseName() const {
    return EnumNames(pose_)[static_cast<std::size_t>(pose_)];
}

// The order of the tests is the precedence: with "DeathB" and "Walk" both set the answer is
// FallBackward.
FigurePose SkinnedMeshRenderer::Chosen() const {
    const Animator* animator = gameObject().GetComponentInParent<Animator>();
    if (animator == nullptr) {
        return FigurePose::Idle;
    }
    if (animator->GetBool("DeathF")) {
        return FigurePose::FallForward;
    }
    if (animator->GetBool("DeathB")) {
        return FigurePose::FallBackward;
    }
    if (animator->GetBool("Escape")) {
        return FigurePose::Run;
    }
    return animator->GetBool("Walk") ? FigurePose::Walk : FigurePose::Idle;
}

void SkinnedMeshRenderer::Advance(float seconds) {
    if (pose_ == FigurePose::Dead) {
        return;  // a body stays down whatever its animator says
    }
    const FigureRig rig(UsableHeight());
    // While a fall runs the animator is not asked, so clearing its flag cannot stop the fall and
    // fallFrom_ is not overwritten halfway.
    if (!Falling(pose_)) {
        pose_ = Chosen();
        if (Falling(pose_)) {
            // limbs_ still holds the previous step's pose here, so the fall starts from the stance
            // last taken, even mid-stride.
            fallFrom_ = limbs_;
            fallSeconds_ = 0;
        }
    }
    switch (pose_) {
        case FigurePose::Idle:
            phase_ += seconds / FigureRig::kIdlePeriod;
            break;
        case FigurePose::Walk:
            phase_ += seconds / rig.walkPeriod();
            break;
        case FigurePose::Run:
            phase_ += seconds / rig.runPeriod();
            break;
        default:
            fallSeconds_ += seconds;
            break;
    }
    // Keeps only the fraction of the cycle: 0.95 plus half a second of idling (0.5 / 4 = 0.125)
    // gives 1.075, which wraps to 0.075. The phase is not reset when the pose changes, so a walk
    // that becomes a run goes on from the same fraction.
    phase_ -= std::floor(phase_);
    switch (pose_) {
        case FigurePose::Idle:
            limbs_ = rig.Idle(phase_);
            break;
        case FigurePose::Walk:
            limbs_ = rig.Walk(phase_);
            break;
        case FigurePose::Run:
            limbs_ = rig.Run(phase_);
            break;
        default:
            limbs_ = rig.Fall(fallFrom_, pose_ == FigurePose::FallForward, fallSeconds_);
            // Tested after the limbs are posed, so the final lying pose is stored before Dead
            // stops all further steps.
            if (fallSeconds_ >= FigureRig::kFallSeconds) {
                pose_ = FigurePose::Dead;
            }
            break;
    }
}

float SkinnedMeshRenderer::UsableHeight() {
    if (std::isfinite(height) && height >= kMinHeight && height <= kMaxHeight) {
        return height;
    }
    const auto text = [](float value) {
        return FormatFieldValue(static_cast<double>(value), FieldKind::Float);
    };
    log().Warning("SkinnedMeshRenderer on \"" + gameObject().name() + "\": height " + text(height) +
                  " is not one a figure can have; it stands " + text(FigureRig::kDefaultHeight) +
                  " tall");
    // Writing the default back means a bad height is logged once, not again on the next frame.
    height = FigureRig::kDefaultHeight;
    return height;
}

Mesh SkinnedMeshRenderer::BakeMesh() const {
    Mesh mesh;
    mesh.vertices.reserve(kLimbCount * BoxMesh::kVertices);
    mesh.indices.reserve(kLimbCount * BoxMesh::kTriangles * 3);
    for (const auto& limb : limbs_) {
        BoxMesh::Append(mesh, limb.size, limb.center, limb.rotation);
    }
    return mesh;
}

const FieldTable& SkinnedMeshRenderer::Fields() {
    static constexpr Field fields[] = {
        MakeField<&SkinnedMeshRenderer::material>("material"),
        MakeField<&SkinnedMeshRenderer::height>("height"),
        MakeReadOnly<&SkinnedMeshRenderer::pose>("pose"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
