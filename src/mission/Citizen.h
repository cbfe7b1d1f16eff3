#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "core/Enums.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class Animator;
class FieldTable;
class NavMeshAgent;
class OperationTable;
class PlayScreenController;
class SkinnedMeshRenderer;

// Every walking person of a sniper mission. The object's tag says which kind:
// "Target" (an enemy target's body, driven by its TargetScript), "Citizen" (a civilian of
// the mission: its death fails it, it leaves the scene when it arrives where it was sent)
// or "Flesh/Civilian" (a passer-by that walks to a random "Spawn" point and stays).
class Citizen : public Component {
  public:
    static constexpr std::string_view kTypeName = "Citizen";
    static constexpr float kWalkSpeed = 1.5f;
    static constexpr float kRunSpeed = 3.6f;
    static constexpr int kDefaultHealth = 100;

    static constexpr std::string_view kTargetTag = "Target";
    static constexpr std::string_view kCitizenTag = "Citizen";
    static constexpr std::string_view kPasserByTag = "Flesh/Civilian";

    Ref<NavMeshAgent> NavMesh;
    // Where the figure goes: a passer-by's random "Spawn" point, or an authored destination of
    // a civilian of the mission.
    Ref<GameObject> Dest;
    Ref<SkinnedMeshRenderer> SMR;
    Ref<Animator> AnimatorC;
    bool IsDead = false;
    Ref<PlayScreenController> PlayScrnCtrl;
    int Health = kDefaultHealth;
    Ref<GameObject> arrowObj;
    Ref<GameObject> targetCamPos;

    // Once before the first frame (for a figure stored hidden, when it is first shown): finds
    // the play screen, the animator and the agent; sends a passer-by to a random "Spawn" point
    // and a civilian of the mission to its Dest, walking.
    void Start() override;
    // Every frame: a civilian of the mission that was sent somewhere and arrived leaves the
    // scene.
    void Update() override;

    // Run → RunForestRun, Walk → WalkAnim, other actions set the destination only.
    void SetDestination(glm::vec3 dest, Enums::Action action);
    void WalkAnim();
    void RunForestRun();
    // Stops the walk and run animations; the agent is left alone.
    void ActivateIdleState();
    void SetMaterial(const Material& mat);
    // One shot: the selected weapon's damage, wherever it struck. Dead figures are hit again.
    void Hit(bool isBack, bool isHeadshot);
    void Death(bool isBack, bool isHeadshot);

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    NavMeshAgent* Agent();
    Animator* Anim();
    SkinnedMeshRenderer* Renderer();
    PlayScreenController* PlayScreen();
    void SetAnim(std::string_view name, bool value);
    void SetSpeed(float speed);
    void PickRandomSpawn();
    bool Arrived();
    int SelectedDamage();
    // For the operation table, which passes one value: a body shot.
    void HitFrom(bool isBack) { Hit(isBack, false); }

    // The arrival rule only applies to a figure that was given somewhere to go.
    bool sentSomewhere_ = false;
};

}  // namespace longshot
