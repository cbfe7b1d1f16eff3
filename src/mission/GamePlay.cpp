#include "mission/GamePlay.h"

#include "platform/scene/ComponentType.h"

namespace longshot {

// Interface only for now; the controller comes on its own branch.
void GamePlay::Awake() {
    ins = this;
}
void GamePlay::Start() {}
void GamePlay::Update() {}
void GamePlay::OnDestroy() {
    if (ins == this) {
        ins = nullptr;
    }
}
void GamePlay::OnDieEnemy() {}
void GamePlay::StartGame() {}
void GamePlay::BtnPause() {}
void GamePlay::RateYes() {}
void GamePlay::RateNo() {}
void GamePlay::TimeHandler() {}
void GamePlay::GameOver(double) {}
void GamePlay::LevelComplete(double) {}

const FieldTable& GamePlay::Levels::Fields() {
    return EmptyFieldTable();
}
const FieldTable& GamePlay::MissionGroups::Fields() {
    return EmptyFieldTable();
}
const FieldTable& GamePlay::Fields() {
    return EmptyFieldTable();
}
const OperationTable& GamePlay::Operations() {
    return EmptyOperationTable();
}

}  // namespace longshot
