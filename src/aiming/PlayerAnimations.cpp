#include "aiming/PlayerAnimations.h"

#include "platform/scene/ComponentType.h"

namespace longshot {

// Interface only for now; the behaviour comes on its own branch.
void PlayerAnimations::Start() {}
void PlayerAnimations::Update() {}
void PlayerAnimations::Reload() {
    TweenToReloadPos = true;
}
void PlayerAnimations::ToNormal() {
    TweenToReloadPos = false;
}

const FieldTable& PlayerAnimations::Fields() {
    return EmptyFieldTable();
}

const OperationTable& PlayerAnimations::Operations() {
    return EmptyOperationTable();
}

}  // namespace longshot
