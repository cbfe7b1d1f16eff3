/*
 * Runs the state of a sniper mission: starting, pausing, shooting, the result and the ways out of
 * the scene. A result comes in through FailedMission or SucceedMission, and result_ makes the
 * first one final. Success ends the running state at once, saves and pays, while failure ends it
 * after a hold; other components read IsGameStarted and the result queries to follow this. Awake
 * must run before Start, which takes its managers from the host object that Awake found. Missing
 * managers are tolerated, and the step that needs them is left out.
 */
#include "mission/PlayScreenController.h"

#include <string>

#include "ads/AdmobManager.h"
#include "aiming/PlayerLook.h"
#include "content/LevelsManager.h"
#include "economy/CoinManager.h"
#include "economy/EnergyManager.h"
#include "economy/SaturatingAdd.h"
#include "economy/SoundManager.h"
#include "mission/Citizen.h"
#include "mission/HostManager.h"
#include "mission/MissionScenes.h"
#include "mission/PlayerShooting.h"
#include "mission/SuccessHud.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"

namespace longshot {

void PlayScreenController::Awake() {
    if (GameObject* host = engine().FindWithTag("MainScripts")) {
        mainScripts = host->ref();
    } else {
        log().Warning("PlayScreenController: no object tagged \"MainScripts\"");
    }
    SoundMngr = ManagerOn<SoundManager>(mainScripts.get());
    if (SoundMngr) {
        SoundMngr->ToCityAmbience();
    }
}

void PlayScreenController::Start() {
    EnergyMngr = ManagerOn<EnergyManager>(mainScripts.get());
    LevelMngr = ManagerOn<LevelsManager>(mainScripts.get());
}

void PlayScreenController::StartGame() {
    IsGameStarted = true;
    engine().time().SetTimeScale(1);
}

// Clears the running state as well as stopping game time; StartGame undoes both.
void PlayScreenController::PauseMenu() {
    IsGameStarted = false;
    engine().time().SetTimeScale(0);
}

// Stops game time but leaves IsGameStarted alone, so the mission still counts as running, unlike
// after PauseMenu.
void PlayScreenController::SetTimeScaleToZero() {
    engine().time().SetTimeScale(0);
}

void PlayScreenController::AttemptShoot() {
    log().Info("shoot");
    if (PlyrShooting) {
        PlyrShooting->Shoot();
    }
}

void PlayScreenController::ReloadStarted() {
    IsReloading = true;
}

void PlayScreenController::ReloadFinished() {
    IsReloading = false;
}

void PlayScreenController::BulletCamActivated() {
    if (PlyrLook) {
        PlyrLook->DontMove = true;
    }
    // Game time stands still during the flight, so this lands 0.5 s after it runs again.
    Invoke(kSucceedMission, kSuccessDelay);
}

// Undoes the look lock set by BulletCamActivated. The call scheduled there is not cancelled and
// still comes due.
void PlayScreenController::BulletCamDeactivated() {
    if (BulletCam) {
        BulletCam->SetEnabled(false);
    }
    if (PlyrLook) {
        PlyrLook->DontMove = false;
    }
}

// failure_ keeps its handle after the hold has ended, so having a value is not enough; the
// sequence must still be running.
bool PlayScreenController::IsFailurePending() const {
    return failure_ && engine().sequences().IsRunning(*failure_);
}

// Records the failure at once, which shuts out a later success, but leaves IsGameStarted true
// until the hold ends. With the 3 s hold, a failure at 10 s clears it at 13 s, and another report
// at 11 s starts no second wait.
void PlayScreenController::FailedMission(Enums::GameOverType reason) {
    if (result_ == Result::Succeeded) {
        log().Info("PlayScreenController: mission already succeeded; failure (" +
                   std::string(NameOf(reason)) + ") ignored");
        return;
    }
    result_ = Result::Failed;
    // Reports repeat every frame while their cause holds; one wait is enough.
    if (IsFailurePending()) {
        return;
    }
    failure_ =
        StartSequence(TimedSequence().Wait(kResultHold).Then([this] { IsGameStarted = false; }));
}

Status PlayScreenController::FailedMissionByNumber(int reason) {
    const auto names = EnumNames(Enums::GameOverType{});
    // The range is checked before the cast, so no number without a named reason becomes an enum
    // value. With three reasons, 2 passes, while 3 and -1 are refused.
    if (reason < 0 || static_cast<std::size_t>(reason) >= names.size()) {
        return Status::Refused("no failure reason " + std::to_string(reason));
    }
    FailedMission(static_cast<Enums::GameOverType>(reason));
    return Status::Ok();
}

// Goes on only while the mission has no result, so a success cannot overturn a failure and a
// repeated call does not pay twice.
void PlayScreenController::SucceedMission() {
    if (result_ == Result::Failed) {
        log().Info("PlayScreenController: mission already failed; success not recorded");
        return;
    }
    if (result_ == Result::Succeeded) {
        log().Info("PlayScreenController: mission already succeeded; nothing more is paid");
        return;
    }
    // Set before saving and paying, so a second call is turned away at the checks above.
    // IsGameStarted falls without a hold here, which lets the success panel come at once.
    result_ = Result::Succeeded;
    IsGameStarted = false;
    if (LevelMngr) {
        LevelMngr->ActiveMission().Completed = true;
        LevelMngr->SaveGame();
    } else {
        log().Warning("PlayScreenController: no LevelsManager; the success is not saved");
    }
    PayReward();
    // The interstitial waits out the hold, so the result is on screen first. StopAllSequences
    // comes last because it also ends the sequence it is called from.
    StartSequence(TimedSequence().Wait(kResultHold).Then([this] {
        ShowInterstitial();
        StopAllSequences();
    }));
}

// Rebuilds Targets from scratch and tells whether one of them still lives. Targets holds the dead
// ones too, and with no targets in the scene the answer is false.
bool PlayScreenController::IsThereAnyTargetAlive() {
    Targets.clear();
    bool alive = false;
    // A body its route has not shown yet is alive too: a tag lookup would miss it, and the shot
    // that kills every visible target would end a mission whose last target is still to come.
    for (const Citizen* citizen : engine().FindObjectsOfType<Citizen>(true)) {
        GameObject& target = citizen->gameObject();
        if (!target.CompareTag(Citizen::kTargetTag)) {
            continue;
        }
        Targets.push_back(target.ref());
        // The loop does not stop at the first living target, because Targets has to be complete.
        alive = alive || !citizen->IsDead;
    }
    return alive;
}

void PlayScreenController::GoToWeaponsScreen() {
    LeaveTo(kWeaponScene);
}

void PlayScreenController::GoToMissionsScreen() {
    LeaveTo(kMissionsScene);
}

// The shared way out to the menu scenes. RestartMissions does not use it, so a replay does not
// switch to the menu music.
void PlayScreenController::LeaveTo(std::string_view scene) {
    if (SoundMngr) {
        SoundMngr->ToMenuMusic();
    }
    engine().scenes().LoadScene(scene);
}

// Restarting costs energy: with some left, PlayGame is called and the replay scene is loaded.
// Otherwise the else-if condition itself makes the energy popup, and its body runs when that
// fails. The interstitial is requested in both cases.
void PlayScreenController::RestartMissions() {
    if (EnergyMngr && EnergyMngr->Energy() > 0) {
        EnergyMngr->PlayGame();
        engine().scenes().LoadScene(kReplayScene);
    } else if (!engine().templates().Instantiate(EnergyBuyPopup)) {
        log().Warning("PlayScreenController: energy popup \"" + EnergyBuyPopup +
                      "\" could not be made");
    }
    ShowInterstitial();
}

// The panel chose its reward before the success marked the mission completed, so it shows
// the first reward on a first completion; paying what it shows keeps the two equal.
void PlayScreenController::PayReward() {
    // The true argument includes inactive objects. It is needed because the success panel is still
    // hidden when the reward is paid.
    const SuccessHud* panel = engine().FindObjectOfType<SuccessHud>(true);
    if (panel == nullptr) {
        log().Warning("PlayScreenController: no SuccessHud; no reward is paid");
        return;
    }
    CoinManager* coins = mainScripts ? mainScripts->GetComponent<CoinManager>() : nullptr;
    if (coins == nullptr) {
        log().Warning("PlayScreenController: no CoinManager; the reward is not paid");
        return;
    }
    const int amount = panel->GetTotalReward();
    // A plain + would be undefined behaviour if the sum went past the range of int.
    coins->SetCoin(SaturatingAdd(coins->Coin(), amount));
    log().Info("PlayScreenController: paid a reward of " + std::to_string(amount));
}

// Without an ads manager this is just the log line, so callers need no check of their own.
void PlayScreenController::ShowInterstitial() {
    log().Info("PlayScreenController: showing an interstitial");
    if (AdmobManager* ads = AdmobManager::Instance()) {
        ads->ShowInterstitial();
    }
}

// The result queries are read-only here: a tool can watch the result but has to change it through
// the operations, which keep the first-result rule.
const FieldTable& PlayScreenController::Fields() {
    static constexpr Field fields[] = {
        MakeField<&PlayScreenController::IsGameStarted>("IsGameStarted"),
        MakeField<&PlayScreenController::IsReloading>("IsReloading"),
        MakeField<&PlayScreenController::EnergyBuyPopup>("EnergyBuyPopup"),
        MakeField<&PlayScreenController::EnergyMngr>("EnergyMngr"),
        MakeField<&PlayScreenController::LevelMngr>("LevelMngr"),
        MakeField<&PlayScreenController::PlyrShooting>("PlyrShooting"),
        MakeField<&PlayScreenController::BulletCam>("BulletCam"),
        MakeField<&PlayScreenController::PlyrLook>("PlyrLook"),
        MakeField<&PlayScreenController::Targets>("Targets"),
        MakeField<&PlayScreenController::SoundMngr>("SoundMngr"),
        MakeField<&PlayScreenController::mainScripts>("mainScripts"),
        MakeReadOnly<&PlayScreenController::IsMissionFailed>("IsMissionFailed"),
        MakeReadOnly<&PlayScreenController::IsMissionSucceeded>("IsMissionSucceeded"),
        MakeReadOnly<&PlayScreenController::IsFailurePending>("IsFailurePending"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& PlayScreenController::Operations() {
    // FailedMission is offered in its by-number form, so a number from outside goes through the
    // range check first.
    static constexpr Operation operations[] = {
        MakeOperation<&PlayScreenController::StartGame>("StartGame"),
        MakeOperation<&PlayScreenController::PauseMenu>("PauseMenu"),
        MakeOperation<&PlayScreenController::SetTimeScaleToZero>("SetTimeScaleToZero"),
        MakeOperation<&PlayScreenController::AttemptShoot>("AttemptShoot"),
        MakeOperation<&PlayScreenController::ReloadStarted>("ReloadStarted"),
        MakeOperation<&PlayScreenController::ReloadFinished>("ReloadFinished"),
        MakeOperation<&PlayScreenController::BulletCamActivated>("BulletCamActivated"),
        MakeOperation<&PlayScreenController::BulletCamDeactivated>("BulletCamDeactivated"),
        // The reason by number: 0 Escaped, 1 Timing, 2 CitizenDead.
        MakeOperation<&PlayScreenController::FailedMissionByNumber>("FailedMission"),
        MakeOperation<&PlayScreenController::SucceedMission>("SucceedMission"),
        MakeOperation<&PlayScreenController::IsThereAnyTargetAlive>("IsThereAnyTargetAlive"),
        MakeOperation<&PlayScreenController::GoToWeaponsScreen>("GoToWeaponsScreen"),
        MakeOperation<&PlayScreenController::GoToMissionsScreen>("GoToMissionsScreen"),
        MakeOperation<&PlayScreenController::RestartMissions>("RestartMissions"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
