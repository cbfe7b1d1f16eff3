/*
 * Runs a target along its route as a small state machine. While InAction is false, Update lets
 * ChangeAction take the next step and StartStep carry it out; InAction then holds the route until
 * the step is over. A move ends when the agent arrives, a wait ends by timer and a spawn ends at
 * once. Nothing advances until SetTargetObject has supplied a body and set IsStarted.
 */
#include "mission/TargetScript.h"

#include <string>

#include "content/LevelsManager.h"
#include "mission/Citizen.h"
#include "mission/GamePlay.h"
#include "mission/PlayScreenController.h"
#include "mission/PlayerShooting.h"
#include "mission/TargetActionData.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Engine.h"

namespace longshot {

void TargetScript::SetTargetObject(GameObject& body) {
    TargetObj = body.ref();
    if (auto* citizen = body.GetComponent<Citizen>()) {
        CitizenScript = RefTo(*citizen);
    }
    if (auto* agent = body.GetComponent<NavMeshAgent>()) {
        NaviMesh = RefTo(*agent);
    }
    // A missing part is only reported and the route still starts, but without an agent
    // MoveHasEnded can't report an arrival.
    if (!CitizenScript || !NaviMesh) {
        log().Warning("TargetScript \"" + gameObject().name() + "\": body \"" + body.name() +
                      "\" lacks a Citizen or a NavMeshAgent");
    }
    IsStarted = true;
    // The mission decides how much damage kills its targets.
    if (const LevelsManager* levels = LevelsManager::Instance(); levels && CitizenScript) {
        CitizenScript->Health = levels->ActiveMission().Health;
    } else if (CitizenScript) {
        log().Warning("TargetScript \"" + gameObject().name() +
                      "\": no LevelsManager; the body keeps its own health");
    }
}

void TargetScript::Start() {
    PlayScreen();
}

void TargetScript::Update() {
    // Comes before the return for a dead body, because a dead body is exactly what it looks for.
    CheckWrongTimeKill();
    if (!IsStarted || BodyIsDead() || TargetEscaped) {
        return;
    }
    // Starting a step uses up this frame, so its arrival is first tested on the next one.
    if (!InAction) {
        ChangeAction();
        return;
    }
    if (MoveHasEnded()) {
        InAction = false;
    }
}

// With no Citizen known, the body counts as alive.
bool TargetScript::BodyIsDead() const {
    return CitizenScript && CitizenScript->IsDead;
}

void TargetScript::CheckWrongTimeKill() {
    if (!BodyIsDead() || !actionData || actionData->CanDie) {
        return;
    }
    const auto* shooting = engine().FindObjectOfType<PlayerShooting>();
    // The tag is searched for the citizen tag as a substring, so a longer tag containing it
    // matches too.
    if (shooting == nullptr || !shooting->obj ||
        shooting->obj->tag().find(Citizen::kCitizenTag) == std::string::npos) {
        return;
    }
    log().Info("citizen hit ooppsss");
    if (PlayScreenController* screen = PlayScreen()) {
        screen->FailedMission(Enums::GameOverType::Timing);
    }
}

bool TargetScript::MoveHasEnded() const {
    const NavMeshAgent* agent = NaviMesh.get();
    // IsWalking keeps an agent that stands still during a Wait from ending that step early. While
    // a path is pending, the distance may not yet describe the new destination.
    if (agent == nullptr || !IsWalking || agent->pathPending() || !agent->enabled()) {
        return false;
    }
    // Being near is not enough while the agent still moves on a path: with a stopping distance of
    // 0.5, a remaining 0.4 counts only once the velocity is zero or the path is gone.
    return agent->remainingDistance() <= agent->stoppingDistance &&
           (!agent->hasPath() || agent->velocity() == glm::vec3(0));
}

void TargetScript::ChangeAction() {
    if (InAction || TargetEscaped) {
        return;
    }
    // The index names the step to start next, so a route of three steps uses 0 to 2 and escapes at
    // 3. An empty route escapes at once.
    if (NextActionIndex < 0 || NextActionIndex >= static_cast<int>(Route.size())) {
        EscapeNow();
        return;
    }
    // Cleared for each new step; left over from a Walk, it would let MoveHasEnded cut a following
    // Wait short.
    IsWalking = false;
    // Moves on before the step is checked, so a broken step is not tried again: InAction stays
    // false and the next frame takes the one after it.
    const int index = NextActionIndex++;
    GameObject* step = Route[static_cast<std::size_t>(index)].get();
    auto* data = step != nullptr ? step->GetComponent<TargetActionData>() : nullptr;
    if (data == nullptr) {
        // A broken step is passed over, so the target still works through the rest.
        log().Warning("TargetScript \"" + gameObject().name() + "\": step " +
                      std::to_string(index) + " has no object with a TargetActionData; skipped");
        return;
    }
    actionData = RefTo(*data);
    // Must be set before StartStep, since a Spawn step clears it again there; the other way round,
    // the route would hang on the spawn.
    InAction = true;
    StartStep(*step, *data);
}

void TargetScript::StartStep(GameObject& step, TargetActionData& data) {
    const glm::vec3 place = step.transform().position();
    switch (data.Type) {
        case Enums::Action::Spawn:
            if (TargetObj) {
                // Placed before it is activated, so the body does not appear at its old position
                // first.
                TargetObj->transform().SetPosition(place);
                TargetObj->SetActive(true);
            }
            InAction = false;
            break;
        case Enums::Action::Walk:
        case Enums::Action::Run:
            if (CitizenScript) {
                CitizenScript->SetDestination(place, data.Type);
            }
            IsWalking = true;
            break;
        case Enums::Action::Wait:
            if (CitizenScript) {
                CitizenScript->ActivateIdleState();
            }
            // The timer gets its method by name; the same string is listed in Operations, so the
            // two have to be renamed together.
            Invoke(kFinishWaitAction, data.Time);
            break;
        case Enums::Action::Speak:
            break;
    }
}

void TargetScript::EscapeNow() {
    // The intro camera no longer flies to this target.
    GamePlay::isStartLerpCam = false;
    if (GamePlay::ins != nullptr) {
        GamePlay::ins->lerpCamTarget.reset();
    }
    // Set before the play screen is told, so a ChangeAction call made from there returns at once
    // and the escape is not handled twice.
    TargetEscaped = true;
    log().Info("Enemy is escaped");
    if (PlayScreenController* screen = PlayScreen()) {
        screen->FailedMission(Enums::GameOverType::Escaped);
    }
    if (TargetObj) {
        engine().Destroy(*TargetObj.get());
    }
}

void TargetScript::FinishWaitAction() {
    InAction = false;
}

void TargetScript::Escape() {
    // Drops the current step, so the next Update of a living, started target takes the step chosen
    // below.
    InAction = false;
    if (Route.empty()) {
        return;
    }
    // With four steps the index becomes 3: ChangeAction starts that step, and once it ends the
    // index is 4 and the target escapes. If the step turns out broken, ChangeAction skips it and
    // the escape follows a frame later.
    NextActionIndex = static_cast<int>(Route.size()) - 1;
    GameObject* last = Route.back().get();
    auto* data = last != nullptr ? last->GetComponent<TargetActionData>() : nullptr;
    if (data == nullptr) {
        return;
    }
    // From here the wrong-time kill test goes by the last step's CanDie, even before that step has
    // started.
    actionData = RefTo(*data);
    // For the rest of the scene the last step is a run.
    data->Type = Enums::Action::Run;
}

// Only a successful lookup is kept, so a failed one is repeated on the next call. The result can
// be null and callers have to check it.
PlayScreenController* TargetScript::PlayScreen() {
    if (!PlayScrnCtrl) {
        if (GameObject* holder = engine().FindWithTag(PlayScreenController::kTag)) {
            if (auto* screen = holder->GetComponent<PlayScreenController>()) {
                PlayScrnCtrl = RefTo(*screen);
            }
        }
    }
    return PlayScrnCtrl.get();
}

const FieldTable& TargetScript::Fields() {
    static constexpr Field fields[] = {
        MakeField<&TargetScript::Route>("Route"),
        MakeField<&TargetScript::NextActionIndex>("NextActionIndex"),
        MakeField<&TargetScript::InAction>("InAction"),
        MakeField<&TargetScript::TargetObj>("TargetObj"),
        MakeField<&TargetScript::IsStarted>("IsStarted"),
        MakeField<&TargetScript::CitizenScript>("CitizenScript"),
        MakeField<&TargetScript::NaviMesh>("NaviMesh"),
        MakeField<&TargetScript::IsWalking>("IsWalking"),
        MakeField<&TargetScript::TargetEscaped>("TargetEscaped"),
        MakeField<&TargetScript::PlayScrnCtrl>("PlayScrnCtrl"),
        MakeField<&TargetScript::MaterialIndex>("MaterialIndex"),
        MakeField<&TargetScript::actionData>("actionData"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& TargetScript::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&TargetScript::Escape>("Escape"),
        MakeOperation<&TargetScript::FinishWaitAction>("FinishWaitAction"),
        MakeOperation<&TargetScript::ChangeAction>("ChangeAction"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
