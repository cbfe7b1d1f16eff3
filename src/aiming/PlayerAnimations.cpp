/*
 * Moves one tagged weapon model between two local poses recorded at start, its resting pose and a
 * fixed offset from it. Reload flips a flag and schedules ToNormal to flip it back; neither
 * touches the model. Update reads the flag each frame and eases from wherever the model is now, so
 * a switch in the middle of a move carries on without a jump.
 */
#include "aiming/PlayerAnimations.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "content/WeaponsManager.h"
#include "platform/log/Log.h"
#include "platform/math/Rotation.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

namespace longshot {

namespace {

// Closer than this the easing would creep on by roundings for ever: the pose is taken as
// reached and set exactly, so the model ends where it began.
constexpr float kArrivedDistance = 1e-5f;
constexpr float kArrivedDegrees = 1e-3f;

}  // namespace

void PlayerAnimations::Start() {
    if (GameObject* host = engine().FindWithTag("MainScripts")) {
        if (auto* weapons = host->GetComponent<WeaponsManager>()) {
            WeaponsMngr = RefTo(*weapons);
        }
    }
    // Looked up after the manager, so the reload time is still available when no model is found.
    GameObject* model = engine().FindWithTag(kWeaponTag);
    if (model == nullptr) {
        log().Warning("PlayerAnimations on \"" + gameObject().name() +
                      "\": no object tagged \"Weapon\"; no reload pose");
        return;
    }
    Weapon = model->ref();
    // The resting pose is read here, before the first Update moves the model; both poses are local
    // to the model's parent.
    DefaultPos = model->transform().localPosition();
    DefaultRot = model->transform().localEulerAngles();
    ReloadPos = DefaultPos + kReloadOffset;
    ReloadRot = DefaultRot + kReloadTurn;
}

void PlayerAnimations::Update() {
    // Empty when Start found no model, and then there is nothing to move.
    if (!Weapon) {
        return;
    }
    Transform& model = Weapon->transform();
    // At 0.02 s and a smoothing of 8 the step is 0.16 of the remaining way. From 0.125 s on it is
    // held at 1, so a slow frame lands on the pose and not past it.
    const float factor = std::clamp(engine().time().deltaTime() * CameraMoveSmooth, 0.0f, 1.0f);
    const glm::quat targetRotation = QuaternionFromEuler(TweenToReloadPos ? ReloadRot : DefaultRot);
    const glm::vec3 targetPosition = TweenToReloadPos ? ReloadPos : DefaultPos;

    const glm::quat rotation = Nlerp(model.localRotation(), targetRotation, factor);
    model.SetLocalRotation(AngleBetween(rotation, targetRotation) < kArrivedDegrees ? targetRotation
                                                                                    : rotation);
    const glm::vec3 position = glm::mix(model.localPosition(), targetPosition, factor);
    model.SetLocalPosition(
        glm::distance(position, targetPosition) < kArrivedDistance ? targetPosition : position);
}

float PlayerAnimations::ReloadSeconds() const {
    // The field Weapon hides the type of the same name inside this class, so the type has to be
    // written with "struct".
    const struct Weapon* weapon = WeaponsMngr ? WeaponsMngr->SelectedWeapon() : nullptr;
    if (weapon == nullptr) {
        log().Warning("PlayerAnimations on \"" + gameObject().name() +
                      "\": no selected weapon; the reload pose ends at once");
        return 0;
    }
    const float seconds = weapon->ReloadTime();
    // A NaN or infinite time becomes 0 as well, so the switch back is never scheduled with a delay
    // that cannot elapse.
    return std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
}

void PlayerAnimations::Reload() {
    TweenToReloadPos = true;
    // Calls are not merged: with a 2 s reload, calls at 0 s and 1 s switch back at 2 s and again
    // at 3 s, where the flag is already false.
    Invoke(kToNormal, ReloadSeconds());
}

void PlayerAnimations::ToNormal() {
    TweenToReloadPos = false;
}

const FieldTable& PlayerAnimations::Fields() {
    static constexpr Field fields[] = {
        MakeField<&PlayerAnimations::Weapon>("Weapon"),
        MakeField<&PlayerAnimations::WeaponsMngr>("WeaponsMngr"),
        MakeField<&PlayerAnimations::DefaultPos>("DefaultPos"),
        MakeField<&PlayerAnimations::DefaultRot>("DefaultRot"),
        MakeField<&PlayerAnimations::TweenToReloadPos>("TweenToReloadPos"),
        MakeField<&PlayerAnimations::ReloadPos>("ReloadPos"),
        MakeField<&PlayerAnimations::ReloadRot>("ReloadRot"),
        MakeField<&PlayerAnimations::CameraMoveSmooth>("CameraMoveSmooth"),
    };
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const FieldTable table{fields};
    return table;
}

const OperationTable& PlayerAnimations::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&PlayerAnimations::Reload>("Reload"),
        MakeOperation<&PlayerAnimations::ToNormal>("ToNormal"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
