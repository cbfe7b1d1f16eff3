#pragma once

#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class Citizen;
class FieldTable;
class NavMeshAgent;
class OperationTable;
class PlayScreenController;
class TargetActionData;

// A target definition of a level template (tagged "TargetData"): it drives the body the set-up
// hands it through its route, one step at a time. A used-up route is an escape and fails the
// mission; any shot sends the target running to the route's last point.
class TargetScript : public Component {
  public:
    static constexpr std::string_view kTypeName = "TargetScript";
    static constexpr std::string_view kFinishWaitAction = "FinishWaitAction";

    std::vector<Ref<GameObject>> Route;  // step objects, each with a TargetActionData
    int NextActionIndex = 0;
    bool InAction = false;
    Ref<GameObject> TargetObj;
    bool IsStarted = false;
    Ref<Citizen> CitizenScript;
    Ref<NavMeshAgent> NaviMesh;
    bool IsWalking = false;
    bool TargetEscaped = false;
    Ref<PlayScreenController> PlayScrnCtrl;
    int MaterialIndex = 0;  // which of the set-up's materials the body wears
    Ref<TargetActionData> actionData;

    // Called once by the set-up with the new body; the body's health becomes the mission's.
    void SetTargetObject(GameObject& body);
    // After every shot: abandon the route and run to its last point.
    void Escape();
    // Ends a Wait step; runs on the step's timer.
    void FinishWaitAction();
    // Starts the next step, or escapes when the route is used up.
    void ChangeAction();

    // Once before the first frame: finds the play screen.
    void Start() override;
    // Every frame: the wrong-time kill test, then the route.
    void Update() override;

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    bool BodyIsDead() const;
    void CheckWrongTimeKill();
    bool MoveHasEnded() const;
    void EscapeNow();
    void StartStep(GameObject& step, TargetActionData& data);
    PlayScreenController* PlayScreen();
};

}  // namespace longshot
