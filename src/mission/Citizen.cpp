/*
 * Walks a figure along a navigation path, switches its animation and lowers its health with each
 * hit until it dies. The object's tag decides the rest: a passer-by picks a random spawn point to
 * walk to, while a citizen is removed on arrival and fails the mission by dying. The agent,
 * animator, renderer and play screen are found on first use and kept, and steps that lack theirs
 * are skipped. Death sets IsDead, which keeps the arrival check from removing the body.
 */
#include "mission/Citizen.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "content/WeaponsManager.h"
#include "mission/PlayScreenController.h"
#include "platform/animation/Animator.h"
#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Engine.h"

namespace longshot {

namespace {

constexpr std::string_view kWalk = "Walk";
constexpr std::string_view kEscape = "Escape";
constexpr std::string_view kDeathForward = "DeathF";
constexpr std::string_view kDeathBackward = "DeathB";

}  // namespace

void Citizen::Start() {
    // Called only to look up and keep the reference early; the result is not needed here.
    PlayScreen();
    if (Agent() == nullptr || Anim() == nullptr) {
        log().Warning("Citizen \"" + gameObject().name() +
                      "\": no NavMeshAgent or no Animator; it will not walk or animate");
    }
    // Must precede the walk below, which reads the Dest chosen here. If there is no spawn point, a
    // Dest that was already set is used.
    if (gameObject().CompareTag(kPasserByTag)) {
        PickRandomSpawn();
    }
    if (Dest && (gameObject().CompareTag(kPasserByTag) || gameObject().CompareTag(kCitizenTag))) {
        SetDestination(Dest->transform().position(), Enums::Action::Walk);
    }
}

void Citizen::Update() {
    // Reads the stored reference without searching; Start has already filled it through Agent().
    NavMeshAgent* agent = NavMesh.get();
    if (agent == nullptr || agent->pathPending()) {
        return;
    }
    if (gameObject().CompareTag(kCitizenTag) && Arrived()) {
        engine().Destroy(gameObject());
    }
}

// The caller must have checked NavMesh, which is dereferenced here. sentSomewhere_ is needed
// because an agent that was never sent has no path and so counts as standing, which could pass for
// an arrival. One still moving along its path within the stopping distance has not arrived yet.
bool Citizen::Arrived() {
    const NavMeshAgent& agent = *NavMesh.get();
    const bool standing = !agent.hasPath() || agent.velocity() == glm::vec3(0);
    return sentSomewhere_ && !IsDead && agent.remainingDistance() <= agent.stoppingDistance &&
           standing;
}

void Citizen::PickRandomSpawn() {
    const auto spawns = engine().FindGameObjectsWithTag("Spawn");
    if (spawns.empty()) {
        log().Warning("Citizen \"" + gameObject().name() +
                      "\": no \"Spawn\" point to walk to; it stands where it is");
        return;
    }
    // The result is used as an index, so this relies on Range leaving out its upper bound: 4
    // points give 0 to 3.
    const int picked = engine().random().Range(0, static_cast<int>(spawns.size()));
    Dest = spawns[static_cast<std::size_t>(picked)]->ref();
}

// An action other than Run or Walk sends the figure off with its speed and animation unchanged.
void Citizen::SetDestination(glm::vec3 dest, Enums::Action action) {
    if (NavMeshAgent* agent = Agent()) {
        agent->SetDestination(dest);
        sentSomewhere_ = true;
    }
    if (action == Enums::Action::Run) {
        RunForestRun();
    } else if (action == Enums::Action::Walk) {
        WalkAnim();
    }
}

// Walk and Escape are a pair: each gait sets its own flag and clears the other, so a new gait must
// clear both.
void Citizen::WalkAnim() {
    SetSpeed(kWalkSpeed);
    SetAnim(kEscape, false);
    SetAnim(kWalk, true);
}

void Citizen::RunForestRun() {
    SetSpeed(kRunSpeed);
    SetAnim(kEscape, true);
    SetAnim(kWalk, false);
}

// Changes the animation only; the agent keeps its speed and destination.
void Citizen::ActivateIdleState() {
    SetAnim(kWalk, false);
    SetAnim(kEscape, false);
}

void Citizen::SetMaterial(const Material& mat) {
    if (SkinnedMeshRenderer* renderer = Renderer()) {
        renderer->material = mat;
    } else {
        log().Warning("Citizen \"" + gameObject().name() +
                      "\": no SkinnedMeshRenderer to wear material \"" + mat.Name + "\"");
    }
}

void Citizen::Hit(bool isBack, bool isHeadshot) {
    // Saturating: a huge damage on a low health must not wrap around.
    const std::int64_t left = std::int64_t{Health} - SelectedDamage();
    Health = static_cast<int>(std::max<std::int64_t>(left, std::numeric_limits<int>::min()));
    // Exactly 0 is already dead. With health 100 and damage 60, the first hit leaves 40 and the
    // second leaves -20 and calls Death.
    if (Health <= 0) {
        Death(isBack, isHeadshot);
    }
}

void Citizen::Death(bool isBack, bool /*isHeadshot*/) {
    log().Info(isBack ? "true" : "false");
    // From here Arrived answers false, so Update leaves the body in the scene.
    IsDead = true;
    if (NavMeshAgent* agent = Agent()) {
        // Stops the agent from steering the figure while the death animation plays.
        agent->SetEnabled(false);
    }
    // Struck from behind, the figure falls forward.
    SetAnim(isBack ? kDeathForward : kDeathBackward, true);
    // Other tags, passers-by included, die without ending the mission.
    if (gameObject().CompareTag(kCitizenTag)) {
        log().Info("Citizen is dead");
        if (PlayScreenController* screen = PlayScreen()) {
            screen->FailedMission(Enums::GameOverType::CitizenDead);
        }
    }
}

// Reads the weapon selected at the moment of the hit; without one the damage is 0 and the health
// stays as it was.
int Citizen::SelectedDamage() {
    const WeaponsManager* weapons = WeaponsManager::Instance();
    const Weapon* weapon = weapons != nullptr ? weapons->SelectedWeapon() : nullptr;
    if (weapon == nullptr) {
        log().Warning("Citizen \"" + gameObject().name() +
                      "\" was hit with no selected weapon: no damage");
        return 0;
    }
    return weapon->Damage();
}

// A reference already set is used as it is. A failed search is not remembered, so the next call
// looks again and finds a component added since.
NavMeshAgent* Citizen::Agent() {
    if (!NavMesh) {
        if (auto* agent = GetComponent<NavMeshAgent>()) {
            NavMesh = RefTo(*agent);
        }
    }
    return NavMesh.get();
}

// Searches the children too, so the animator may sit on a model below this object.
Animator* Citizen::Anim() {
    if (!AnimatorC) {
        if (auto* animator = gameObject().GetComponentInChildren<Animator>(true)) {
            AnimatorC = RefTo(*animator);
        }
    }
    return AnimatorC.get();
}

SkinnedMeshRenderer* Citizen::Renderer() {
    if (!SMR) {
        if (auto* renderer = gameObject().GetComponentInChildren<SkinnedMeshRenderer>(true)) {
            SMR = RefTo(*renderer);
        }
    }
    return SMR.get();
}

// Needs both an object with the tag and the component on it; otherwise the result is null and
// Death skips the report.
PlayScreenController* Citizen::PlayScreen() {
    if (!PlayScrnCtrl) {
        if (GameObject* holder = engine().FindWithTag(PlayScreenController::kTag)) {
            if (auto* screen = holder->GetComponent<PlayScreenController>()) {
                PlayScrnCtrl = RefTo(*screen);
            }
        }
    }
    return PlayScrnCtrl.get();
}

void Citizen::SetAnim(std::string_view name, bool value) {
    if (Animator* animator = Anim()) {
        animator->SetBool(name, value);
    }
}

void Citizen::SetSpeed(float speed) {
    if (NavMeshAgent* agent = Agent()) {
        agent->speed = speed;
    }
}

const FieldTable& Citizen::Fields() {
    static constexpr Field fields[] = {
        MakeField<&Citizen::NavMesh>("NavMesh"),
        MakeField<&Citizen::Dest>("Dest"),
        MakeField<&Citizen::SMR>("SMR"),
        MakeField<&Citizen::AnimatorC>("AnimatorC"),
        MakeField<&Citizen::IsDead>("IsDead"),
        MakeField<&Citizen::PlayScrnCtrl>("PlayScrnCtrl"),
        MakeField<&Citizen::Health>("Health"),
        MakeField<&Citizen::arrowObj>("arrowObj"),
        MakeField<&Citizen::targetCamPos>("targetCamPos"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& Citizen::Operations() {
    // The name "Hit" is bound to HitFrom, not to the two-argument Hit.
    static constexpr Operation operations[] = {
        MakeOperation<&Citizen::WalkAnim>("WalkAnim"),
        MakeOperation<&Citizen::RunForestRun>("RunForestRun"),
        MakeOperation<&Citizen::ActivateIdleState>("ActivateIdleState"),
        // The argument says whether the shot came from behind.
        MakeOperation<&Citizen::HitFrom>("Hit"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
