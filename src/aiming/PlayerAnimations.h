#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class FieldTable;
class OperationTable;
class WeaponsManager;

// The weapon view's reload pose: `Reload()` dips the model tagged "Weapon" for the selected
// weapon's reload time, then it eases back to the pose it had at start. Easing runs on game
// time, so it stands still while the game is frozen.
class PlayerAnimations : public Component {
  public:
    static constexpr std::string_view kTypeName = "PlayerAnimations";
    static constexpr std::string_view kWeaponTag = "Weapon";
    static constexpr std::string_view kToNormal = "ToNormal";
    static constexpr glm::vec3 kReloadOffset{0.04f, 0, -0.42f};
    static constexpr glm::vec3 kReloadTurn{6.7f, -28, 345};  // degrees; 345 rolls by -15

    Ref<GameObject> Weapon;
    Ref<WeaponsManager> WeaponsMngr;
    glm::vec3 DefaultPos{0, 0, 0};
    glm::vec3 DefaultRot{0, 0, 0};
    bool TweenToReloadPos = false;
    glm::vec3 ReloadPos{0, 0, 0};
    glm::vec3 ReloadRot{0, 0, 0};
    float CameraMoveSmooth = 8;

    // Once before the first frame: the manager, the model, its normal pose and the reload
    // pose. Without a model tagged "Weapon" the component stays idle (logged once).
    void Start() override;
    // Every frame: eases the model towards the current pose on game time.
    void Update() override;

    // Switches to the reload pose now and back after the selected weapon's ReloadTime of game
    // time; a second call before then schedules a second switch back.
    void Reload();
    void ToNormal();

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    // The selected weapon's reload time in seconds; 0 when there is none or it is below 0.
    float ReloadSeconds() const;
};

}  // namespace longshot
