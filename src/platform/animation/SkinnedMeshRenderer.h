#pragma once

#include <array>
#include <span>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace longshot {

class Animator;
class FieldTable;

// What the figure is doing, chosen each frame from the animator's parameters:
// "DeathF" → FallForward, "DeathB" → FallBackward (each ends in Dead after the fall),
// "Escape" → Run, "Walk" → Walk, otherwise Idle.
enum class FigurePose { Idle, Walk, Run, FallForward, FallBackward, Dead };
// "Idle", "Walk", … for the driver and the read-only "pose" field.
std::span<const std::string_view> EnumNames(FigurePose);

// A procedural low-poly humanoid (head, torso, upper and lower arms and legs) standing on its
// object's origin, facing local +z, `height` tall. Every frame it poses its limbs on game time
// from the animator on its object or above it: idle sway, walk and run cycles whose strides
// match 1.5 and 3.6 units per second, a fall forward or backward that ends lying on the ground.
// A fall, once begun, runs to its end, and the body then stays Dead whatever the animator says.
// A height that is not finite or outside [0.1, 100] is logged and replaced by 1.8.
class SkinnedMeshRenderer : public Component {
  public:
    static constexpr std::string_view kTypeName = "SkinnedMeshRenderer";

    enum Limb {
        Head,
        Torso,
        UpperArmL,
        LowerArmL,
        UpperArmR,
        LowerArmR,
        UpperLegL,
        LowerLegL,
        UpperLegR,
        LowerLegR,
        kLimbCount
    };
    // One limb as a box: its centre and orientation in the object's space, and its size.
    struct LimbPose {
        glm::vec3 center{0, 0, 0};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 size{0, 0, 0};
    };

    Material material;
    float height = 1.8f;

    // On creation (after a template's fields are filled): stands the figure, so a mesh baked
    // before the first frame is already whole.
    void Awake() override;
    // Before the first frame: takes the pose the animator asks for, without advancing it.
    void Start() override;
    // Every frame: chooses the pose again and advances it by the frame's game time.
    void Update() override;

    FigurePose pose() const { return pose_; }
    std::string_view poseName() const;
    const std::array<LimbPose, kLimbCount>& limbs() const { return limbs_; }
    // The current pose as triangles in this object's space (for a mesh collider).
    Mesh BakeMesh() const;

    static const FieldTable& Fields();

  private:
    void Advance(float seconds);
    FigurePose Chosen() const;
    // The height, or the default when it is not one a figure can have (with a log line).
    float UsableHeight();

    FigurePose pose_ = FigurePose::Idle;
    std::array<LimbPose, kLimbCount> limbs_{};
    // How far through the current cycle or fall, and its seconds.
    float phase_ = 0;
    float fallSeconds_ = 0;
    std::array<LimbPose, kLimbCount> fallFrom_{};  // the pose the fall started from
};

}  // namespace longshot
