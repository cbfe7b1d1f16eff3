#pragma once

#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/Enums.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class Button;
class FieldTable;
class GameObject;
class OperationTable;
class ScreenManager;
class WeaponStatHudController;
class WeaponsManager;

// The weapons screen: the preview model the player turns, the camera that visits its parts,
// the switching between the main level, the upgrade panel and the weapon list, and the way
// out. Every button logs its event before its effect.
class WeaponsScreenController : public Component {
  public:
    static constexpr std::string_view kTypeName = "WeaponsScreenController";
    static constexpr std::string_view kModelFolder = "WeaponScreenWeapons/";
    // Seconds a camera move takes, and the camera's offset from a part it looks at.
    static constexpr float kCameraMoveTime = 0.6f;
    static constexpr glm::vec3 kPartViewOffset{-40, 110, -200};
    static constexpr glm::vec3 kCameraHome{0, 0, -1000};

    Ref<GameObject> BottomMenuPanel;
    Ref<GameObject> UpgradeMenuPanel;
    Ref<GameObject> WeaponListPanel;
    std::string SettingsPopup = "Popups/SettingsPopup";  // template paths
    std::string StorePopup = "Popups/StorePopup";
    Ref<GameObject> Camera;
    Ref<WeaponStatHudController> StatController;
    Ref<Button> BuyUpgradeBtn;
    Ref<Button> ChangeWeaponBtn;
    Ref<GameObject> btnweaponBuy;

    Ref<GameObject> SelectedWeapon;
    float weaponTargetAngle = 0;  // degrees about the vertical
    Ref<ScreenManager> ScreenMngr;
    Ref<WeaponsManager> WeaponsMngr;
    glm::vec3 TargetPos = kCameraHome;
    glm::vec3 TargetRot{25, 0, 0};
    bool IsThereCameraTarget = false;
    float CamTargetTime = 0;
    glm::vec3 StartPos{0, 0, 0};
    glm::quat StartRot{1, 0, 0, 0};

    // Once before the first frame: the managers, the main level, the equipped weapon's model
    // and the camera's starting pose.
    void Start() override;
    // Every frame: the model follows the player's turn, the camera its move.
    void Update() override;

    void OpenUpgradeScreen();
    void OpenWeaponBuyScreen();
    void OpenSettingsPopup();
    void OpenStorePopup();
    void GoToMissionScreen();
    void RateUsClick();
    void BackClicked();
    // A weapon without a model leaves none shown, with a log line; its stats still show.
    void UpdateWeaponObj(const std::string& name);
    // A kind whose part the model lacks leaves the camera where it is, with a log line.
    void SetCameraTarget(int kind);
    void RemoveCameraTarget();

    // The open level; the main one while there is no screen manager.
    Enums::Screen ActiveScreen() const;

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    void SetActiveScreen(Enums::Screen screen);
    void TurnModel(float deltaTime);
    void MoveCamera();
    void BeginCameraMove();
    void MakePopup(const std::string& path);
    static void Show(const Ref<GameObject>& object, bool shown);
};

}  // namespace longshot
