/*
 * Runs a menu scene with a main level and two levels below it, the upgrade panel and the weapon
 * list. The open level is kept in the ScreenManager, and both the back button and the model's
 * turning depend on it. Button handlers only change state: panels, level, wanted angle or camera
 * target. Update then does the moving, easing the model towards the wanted angle and placing the
 * camera between a stored start pose and its target by the time elapsed. Changing the weapon
 * replaces the model and passes the same name on to the stat panel.
 */
#include "menus/WeaponsScreenController.h"

#include <algorithm>

#include <glm/common.hpp>

#include "ads/AdmobManager.h"
#include "ads/StorePage.h"
#include "content/WeaponsManager.h"
#include "core/ScreenManager.h"
#include "menus/MenuActions.h"
#include "menus/UpgradeMenuControler.h"
#include "menus/WeaponStatHudController.h"
#include "mission/HostManager.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Rotation.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectTemplates.h"
#include "platform/scene/SceneLoader.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"

namespace longshot {

namespace {

constexpr float kAxisTurn = 200;  // degrees per second at a full axis
// A drag of 10 pixels within a 0.02 s frame adds 10 * -30 * 0.02 = -6 degrees.
constexpr float kDragTurn = -30;  // per pixel and second: a drag right turns it left
// The share of the remaining turn covered per second, so the model slows as it gets near: a 0.02 s
// frame covers 6% of what is left.
constexpr float kFollowRate = 3;  // the model's easing towards the wanted turn
constexpr glm::vec3 kUp{0, 1, 0};

}  // namespace

void WeaponsScreenController::Start() {
    ScreenMngr = HostManager<ScreenManager>(engine());
    WeaponsMngr = HostManager<WeaponsManager>(engine());
    // Start goes on without them, so later uses of either manager check it again.
    if (!ScreenMngr || !WeaponsMngr) {
        log().Warning("WeaponsScreenController: no ScreenManager or WeaponsManager on the host");
    }
    // The level outlives this component's own fields because it sits in the manager, so it is set
    // here rather than assumed.
    SetActiveScreen(Enums::Screen::Weapon);
    if (WeaponsMngr && WeaponsMngr->SelectedWeapon() != nullptr) {
        const std::string path = std::string(kModelFolder) + WeaponsMngr->SelectedWeapon()->Name;
        if (GameObject* model = engine().templates().Instantiate(path).first()) {
            SelectedWeapon = model->ref();
        }
    } else {
        log().Warning("WeaponsScreenController: no equipped weapon to preview");
    }
    // TargetPos starts at kCameraHome and CamTargetTime at 0, so with those defaults Update takes
    // the camera from this pose to home without SetCameraTarget being called. If the engine's
    // clock already reads 0.6 s or more, it is there on the first frame.
    if (Camera) {
        StartPos = Camera->transform().position();
        StartRot = Camera->transform().rotation();
    }
}

void WeaponsScreenController::Update() {
    TurnModel(engine().time().deltaTime());
    MoveCamera();
}

// Input changes only the wanted angle, which adds up without wrapping; the model itself is turned
// in the last step, so it keeps easing after the input has ended.
void WeaponsScreenController::TurnModel(float deltaTime) {
    const Input& input = engine().input();
    if (const float axis = input.GetAxis("Horizontal"); axis != 0) {
        weaponTargetAngle += axis * kAxisTurn * deltaTime;
    }
    // Only the first touch counts, and only in a frame in which it moved; a resting finger adds
    // nothing.
    if (input.touchCount() > 0 && input.touches().front().phase == TouchPhase::Moved) {
        weaponTargetAngle += input.touches().front().deltaPosition.x * kDragTurn * deltaTime;
    }
    // This comes after the input so that it overrides it: on the upgrade level the model eases
    // back to its unturned pose, whatever the player does.
    if (ActiveScreen() == Enums::Screen::WeaponUpgrade) {
        weaponTargetAngle = 0;
    }
    if (SelectedWeapon) {
        Transform& model = SelectedWeapon->transform();
        // The clamp matters on slow frames: 0.5 s would give a factor of 1.5 and swing the model
        // past the wanted turn, so it stops at 1 and lands on it.
        model.SetRotation(Nlerp(model.rotation(), AngleAxis(weaponTargetAngle, kUp),
                                std::clamp(kFollowRate * deltaTime, 0.0f, 1.0f)));
    }
}

// Interpolates from the fixed start pose, not from the current one, so a move runs at an even pace
// and takes the same time at any frame rate.
void WeaponsScreenController::MoveCamera() {
    if (!Camera) {
        return;
    }
    const auto elapsed = static_cast<float>(engine().time().time() - CamTargetTime);
    // 0.3 s into a move gives 0.5. After 0.6 s the value stays at 1, so the camera is set to its
    // target again every frame and a pose set elsewhere would not last.
    const float progress = std::clamp(elapsed / kCameraMoveTime, 0.0f, 1.0f);
    // TargetRot applies only while a part is viewed; otherwise the camera turns back to the
    // identity rotation, written here with w first.
    const glm::quat target =
        IsThereCameraTarget ? QuaternionFromEuler(TargetRot) : glm::quat{1, 0, 0, 0};
    Camera->transform().SetRotation(Nlerp(StartRot, target, progress));
    Camera->transform().SetPosition(glm::mix(StartPos, TargetPos, progress));
}

void WeaponsScreenController::OpenUpgradeScreen() {
    LogMenuEvent(*this, "Weapons_Upgrades_Button_WeaponScreen");
    Show(BottomMenuPanel, false);
    Show(UpgradeMenuPanel, true);
    // The equipped weapon may have changed in the list since the panel was last open.
    if (UpgradeMenuPanel) {
        if (auto* panel = UpgradeMenuPanel->GetComponent<UpgradeMenuControler>()) {
            panel->CheckAvailableUpdates();
        }
    }
    // From here TurnModel holds the wanted angle at 0 and BackClicked closes the upgrade panel
    // instead of leaving the scene.
    SetActiveScreen(Enums::Screen::WeaponUpgrade);
}

void WeaponsScreenController::OpenWeaponBuyScreen() {
    LogMenuEvent(*this, "WeaponsList_Button_WeaponScreen");
    Show(BottomMenuPanel, false);
    Show(WeaponListPanel, true);
    // Unlike the upgrade level, this one leaves the model free to turn.
    SetActiveScreen(Enums::Screen::WeaponBuy);
}

// A popup does not change the active level, so BackClicked still acts on the level beneath it.
void WeaponsScreenController::OpenSettingsPopup() {
    LogMenuEvent(*this, "Settings_Button_WeaponScreen");
    MakePopup(SettingsPopup);
}

void WeaponsScreenController::OpenStorePopup() {
    LogMenuEvent(*this, "Store_Button_WeaponScreen");
    MakePopup(StorePopup);
}

void WeaponsScreenController::GoToMissionScreen() {
    // The ad is optional, and the scene load below is requested in the same call without waiting
    // for it.
    if (AdmobManager* ads = AdmobManager::Instance()) {
        ads->ShowInterstitial();
    }
    LogMenuEvent(*this, "Next_Button_WeaponScreen");
    engine().scenes().LoadSceneAsync("MissionScreen");
}

void WeaponsScreenController::RateUsClick() {
    LogMenuEvent(*this, "RateUs_Button_WeaponScreen");
    StorePage::OpenStoreIn(engine());
}

// Goes up one level: the two lower levels return to the main one, and the main one leaves for the
// main menu. Other screen values do nothing.
void WeaponsScreenController::BackClicked() {
    switch (ActiveScreen()) {
        case Enums::Screen::Weapon:
            engine().scenes().LoadScene("MainMenu");
            break;
        case Enums::Screen::WeaponUpgrade:
            Show(BottomMenuPanel, true);
            Show(UpgradeMenuPanel, false);
            if (StatController) {
                StatController->ResetWeaponData();
            }
            SetActiveScreen(Enums::Screen::Weapon);
            // Show takes an object, not a button, so the button's owner is passed, or an empty
            // reference that Show ignores.
            Show(BuyUpgradeBtn ? BuyUpgradeBtn->gameObject().ref() : Ref<GameObject>{}, false);
            // The camera may be close to a part, so it is sent home along with the panel.
            RemoveCameraTarget();
            break;
        case Enums::Screen::WeaponBuy:
            Show(BottomMenuPanel, true);
            Show(WeaponListPanel, false);
            if (StatController) {
                StatController->ResetWeaponData();
            }
            SetActiveScreen(Enums::Screen::Weapon);
            Show(btnweaponBuy, false);
            Show(ChangeWeaponBtn ? ChangeWeaponBtn->gameObject().ref() : Ref<GameObject>{}, false);
            // UpdateWeaponObj can have put another weapon on show, so the equipped one's model and
            // stats are brought back.
            if (WeaponsMngr && WeaponsMngr->SelectedWeapon() != nullptr) {
                UpdateWeaponObj(WeaponsMngr->SelectedWeapon()->Name);
            }
            break;
        default:
            break;
    }
}

// The new model takes over the old one's rotation, so a swap does not snap the view; with no old
// model it starts at identity.
void WeaponsScreenController::UpdateWeaponObj(const std::string& name) {
    glm::quat rotation{1, 0, 0, 0};
    if (SelectedWeapon) {
        rotation = SelectedWeapon->transform().rotation();
        engine().Destroy(*SelectedWeapon.get());
    }
    // Cleared before the new model is made, so a name without a template leaves an empty
    // reference, not one to the destroyed model.
    SelectedWeapon = {};
    if (GameObject* model =
            engine().templates().Instantiate(std::string(kModelFolder) + name).first()) {
        model->transform().SetRotation(rotation);
        SelectedWeapon = model->ref();
    }
    if (StatController) {
        StatController->UpdateWeaponData(name);
    }
}

void WeaponsScreenController::SetCameraTarget(int kind) {
    const std::string_view part = NameOf(static_cast<Enums::Upgrade>(kind));
    // The part is looked up under the preview model by the upgrade's name; no model, an empty name
    // and a missing part all end in the same warning.
    GameObject* found = SelectedWeapon && !part.empty() ? SelectedWeapon->FindChild(part) : nullptr;
    if (found == nullptr) {
        log().Warning("WeaponsScreenController: the preview has no part for upgrade kind " +
                      std::to_string(kind));
        return;
    }
    BeginCameraMove();
    // The position is read once, so the target does not follow the part if the model turns later.
    // A part at (10, 0, 5) puts the camera at (-30, 110, -195).
    TargetPos = found->transform().position() + kPartViewOffset;
    IsThereCameraTarget = true;
}

// Starts a timed move and does not jump: MoveCamera covers the way home over the next 0.6 s and
// levels the rotation.
void WeaponsScreenController::RemoveCameraTarget() {
    BeginCameraMove();
    IsThereCameraTarget = false;
    TargetPos = kCameraHome;
}

// A move starts from wherever the camera is, so a move cut short never jumps.
void WeaponsScreenController::BeginCameraMove() {
    if (Camera) {
        StartPos = Camera->transform().position();
        StartRot = Camera->transform().rotation();
    }
    // Restarting the clock gives each move the full kCameraMoveTime, however short the distance.
    CamTargetTime = static_cast<float>(engine().time().time());
}

Enums::Screen WeaponsScreenController::ActiveScreen() const {
    return ScreenMngr ? ScreenMngr->ActiveScreen : Enums::Screen::Weapon;
}

// Without a manager the change is dropped and ActiveScreen keeps answering Weapon, so BackClicked
// then leads to the main menu from any panel.
void WeaponsScreenController::SetActiveScreen(Enums::Screen screen) {
    if (ScreenMngr) {
        ScreenMngr->ActiveScreen = screen;
    }
}

void WeaponsScreenController::MakePopup(const std::string& path) {
    if (!engine().templates().Instantiate(path)) {
        log().Warning("WeaponsScreenController: no popup \"" + path + "\"");
    }
}

// An unset reference is skipped, so a scene may leave out any of the panels or buttons.
void WeaponsScreenController::Show(const Ref<GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

const FieldTable& WeaponsScreenController::Fields() {
    using C = WeaponsScreenController;
    static constexpr Field fields[] = {
        MakeField<&C::BottomMenuPanel>("BottomMenuPanel"),
        MakeField<&C::UpgradeMenuPanel>("UpgradeMenuPanel"),
        MakeField<&C::WeaponListPanel>("WeaponListPanel"),
        MakeField<&C::SettingsPopup>("SettingsPopup"),
        MakeField<&C::StorePopup>("StorePopup"),
        MakeField<&C::Camera>("Camera"),
        MakeField<&C::StatController>("StatController"),
        MakeField<&C::BuyUpgradeBtn>("BuyUpgradeBtn"),
        MakeField<&C::ChangeWeaponBtn>("ChangeWeaponBtn"),
        MakeField<&C::btnweaponBuy>("btnweaponBuy"),
        MakeField<&C::SelectedWeapon>("SelectedWeapon"),
        MakeField<&C::weaponTargetAngle>("weaponTargetAngle"),
        MakeField<&C::ScreenMngr>("ScreenMngr"),
        MakeField<&C::WeaponsMngr>("WeaponsMngr"),
        MakeField<&C::TargetPos>("TargetPos"),
        MakeField<&C::TargetRot>("TargetRot"),
        MakeField<&C::IsThereCameraTarget>("IsThereCameraTarget"),
        MakeField<&C::CamTargetTime>("CamTargetTime"),
        MakeField<&C::StartPos>("StartPos"),
    };
    // Built on the first call and shared by every later one.
    static const FieldTable table{fields};
    return table;
}

const OperationTable& WeaponsScreenController::Operations() {
    using C = WeaponsScreenController;
    static constexpr Operation operations[] = {
        MakeOperation<&C::OpenUpgradeScreen>("OpenUpgradeScreen"),
        MakeOperation<&C::OpenWeaponBuyScreen>("OpenWeaponBuyScreen"),
        MakeOperation<&C::OpenSettingsPopup>("OpenSettingsPopup"),
        MakeOperation<&C::OpenStorePopup>("OpenStorePopup"),
        MakeOperation<&C::GoToMissionScreen>("GoToMissionScreen"),
        MakeOperation<&C::RateUsClick>("RateUsClick"),
        MakeOperation<&C::BackClicked>("BackClicked"),
        MakeOperation<&C::UpdateWeaponObj>("UpdateWeaponObj"),
        MakeOperation<&C::SetCameraTarget>("SetCameraTarget"),
        MakeOperation<&C::RemoveCameraTarget>("RemoveCameraTarget"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
