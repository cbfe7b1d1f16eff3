/*
 * Keeps its own object at a fixed offset from a tagged target, turned to face against the target's
 * heading.
 */
#include "aiming/TargetCamScript.h"

#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Engine.h"

namespace longshot {

void TargetCamScript::Update() {
    // Searches again each frame until a target turns up; following starts on the frame after it is
    // found.
    if (!Target) {
        if (GameObject* found = engine().FindWithTag(kTargetTag)) {
            Target = found->ref();
        }
        return;
    }
    const Transform& target = Target->transform();
    // The offset is in the target's local space, so it turns and scales with the target.
    transform().SetPosition(target.TransformPoint(kOffset));
    transform().SetEulerAngles(target.eulerAngles() + glm::vec3(0, 180, 0));
}

const FieldTable& TargetCamScript::Fields() {
    static constexpr Field fields[] = {
        MakeField<&TargetCamScript::Target>("Target"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& TargetCamScript::Operations() {
    return EmptyOperationTable();
}

}  // namespace longshot
