#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "platform/Status.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/TimedSequence.h"

namespace longshot {

class Camera;
class EnergyManager;
class FieldTable;
class LevelsManager;
class OperationTable;
class PlayerLook;
class PlayerShooting;
class SoundManager;

// The state of a sniper mission and the buttons of its screen (tagged "PlayScreenController").
// It records the first result only: a success after a failure marks nothing, and the running
// state ends at success, or 3 s of game time after the first failure.
class PlayScreenController : public Component {
  public:
    static constexpr std::string_view kTypeName = "PlayScreenController";
    static constexpr std::string_view kTag = "PlayScreenController";
    static constexpr std::string_view kSucceedMission = "SucceedMission";
    static constexpr float kSuccessDelay = 0.5f;  // game seconds after the bullet camera starts
    static constexpr double kResultHold = 3;      // game seconds before a result settles
    static constexpr std::string_view kWeaponScene = "WeaponScreen";
    static constexpr std::string_view kMissionsScene = "MissionScreen";

    bool IsGameStarted = false;
    bool IsReloading = false;
    std::string EnergyBuyPopup = "Popups/EnergyBuyPopup";  // template path
    Ref<EnergyManager> EnergyMngr;
    Ref<LevelsManager> LevelMngr;
    Ref<PlayerShooting> PlyrShooting;
    Ref<Camera> BulletCam;
    Ref<PlayerLook> PlyrLook;
    std::vector<Ref<GameObject>> Targets;  // the bodies found at the last alive test
    Ref<SoundManager> SoundMngr;
    Ref<GameObject> mainScripts;

    // When created: finds the manager host and switches the menu music to the city ambience.
    void Awake() override;
    // Once before the first frame: takes the energy and levels managers from the host.
    void Start() override;

    void StartGame();
    void PauseMenu();
    void SetTimeScaleToZero();
    // Logs "shoot" and fires through PlyrShooting.
    void AttemptShoot();
    void ReloadStarted();
    void ReloadFinished();
    // Locks the look; the success follows 0.5 s of game time later.
    void BulletCamActivated();
    // Switches the bullet camera off and unlocks the look.
    void BulletCamDeactivated();
    // At most one failure waits at a time; later reports while it waits change nothing.
    void FailedMission(Enums::GameOverType reason);
    // Ignored (with a log line) once a failure was reported, and after a first success. The
    // first success pays the live success panel's total reward, the amount it shows.
    void SucceedMission();
    bool IsThereAnyTargetAlive();
    void GoToWeaponsScreen();
    void GoToMissionsScreen();
    void RestartMissions();

    bool IsMissionFailed() const { return result_ == Result::Failed; }
    bool IsMissionSucceeded() const { return result_ == Result::Succeeded; }
    bool IsFailurePending() const;

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    enum class Result { None, Failed, Succeeded };

    // For the operation table: a reason by its number.
    Status FailedMissionByNumber(int reason);
    void LeaveTo(std::string_view scene);
    void ShowInterstitial();
    void PayReward();

    Result result_ = Result::None;
    std::optional<SequenceId> failure_;
};

}  // namespace longshot
