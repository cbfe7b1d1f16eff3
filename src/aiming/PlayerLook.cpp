#include "aiming/PlayerLook.h"

#include "platform/scene/ComponentType.h"

namespace longshot {

// Interface only for now; the behaviour comes on its own branch.
void PlayerLook::Start() {}
void PlayerLook::Update() {}

const FieldTable& PlayerLook::Fields() {
    return EmptyFieldTable();
}

const OperationTable& PlayerLook::Operations() {
    return EmptyOperationTable();
}

}  // namespace longshot
