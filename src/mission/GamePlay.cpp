/*
 * Carries a mission from the opening camera flight to its result. Awake selects the scene layout
 * by the active group and mission ids and puts camera and player at its start; Start shows the
 * briefing, and Update moves the camera until it arrives and time is frozen, which StartGame
 * undoes. Update also turns the failed and completed flags into delayed result sequences, and
 * FinishWith lets just one of them count. Other classes reach the live mission through the static
 * ins, and the engine's time scale is shared state that several steps here set.
 */
#include "mission/GamePlay.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "ads/AdmobManager.h"
#include "ads/StorePage.h"
#include "aiming/ScopeHandler.h"
#include "aiming/ShootBullet.h"
#include "content/LevelsManager.h"
#include "economy/SaturatingAdd.h"
#include "economy/SoundManager.h"
#include "mission/GlobalValue.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/math/Rotation.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Engine.h"
#include "platform/time/TimedSequence.h"
#include "platform/ui/Text.h"

namespace longshot {

namespace {

// The flight eases towards its anchor by a fraction of the remaining gap, so it needs a distance
// that counts as arrived.
constexpr float kArrivalDistance = 0.1f;
constexpr float kSlowMotion = 0.02f;

// RefTo needs an object to refer to, so a component that was not found becomes an empty Ref that
// callers can test.
template <typename T>
Ref<T> RefOrEmpty(T* component) {
    return component != nullptr ? RefTo(*component) : Ref<T>{};
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void SetLabel(const Ref<Text>& label, std::string text) {
    if (label) {
        label->SetText(std::move(text));
    }
}

}  // namespace

void GamePlay::Awake() {
    // Published in Awake so that set-up done in another component's Start, such as
    // GameController's, can already find it.
    ins = this;
    if (GameObject* host = engine().FindWithTag("MainScripts")) {
        SoundMngr = RefOrEmpty(host->GetComponent<SoundManager>());
        levelMngr = RefOrEmpty(host->GetComponent<LevelsManager>());
    } else {
        log().Warning("GamePlay: no object tagged \"MainScripts\"");
    }
    // Order matters from here: the choice needs levelMngr from above, and showing the layout,
    // placing the player and reading the total all depend on the choice.
    FindActiveLayout();
    ShowActiveLayout();
    PlaceAtStart();
    if (const Levels* layout = Layout()) {
        totalenemies = layout->totalTarget;
    }
    if (SoundMngr) {
        SoundMngr->ToCityAmbience();
    }
}

void GamePlay::OnDestroy() {
    // If another GamePlay has registered itself in the meantime, its pointer must stay.
    if (ins == this) {
        ins = nullptr;
    }
}

// Keeps the choice as two indexes, with -1 for none, instead of a pointer. Layout checks them
// against the lists on each call, so a resized missionGroups cannot leave a dangling pointer
// behind.
bool GamePlay::FindActiveLayout() {
    layoutGroup_ = layoutMission_ = -1;
    if (!levelMngr) {
        log().Error("GamePlay: no LevelsManager; no layout is shown");
        return false;
    }
    const int group = levelMngr->ActiveMissionGroup().Id;
    const int mission = levelMngr->ActiveMission().Id;
    const std::string which =
        "group " + std::to_string(group) + ", mission " + std::to_string(mission);
    // The ids are used directly as list positions: in a group of three missions, ids 0 to 2 are
    // listed and 3 is not. The group's bounds are tested first, because the last test already
    // indexes missionGroups with it.
    const bool listed = group >= 0 && static_cast<std::size_t>(group) < missionGroups.size() &&
                        mission >= 0 &&
                        static_cast<std::size_t>(mission) <
                            missionGroups[static_cast<std::size_t>(group)].Missions.size();
    if (!listed) {
        log().Error("GamePlay: no layout for " + which +
                    "; the player stays put and the briefing comes at once");
        return false;
    }
    const Levels& layout =
        missionGroups[static_cast<std::size_t>(group)].Missions[static_cast<std::size_t>(mission)];
    // Requiring both anchors here is what allows PlaceAtStart to use startPos without a test of
    // its own. A layout lacking either is treated as no layout at all.
    if (!layout.startPos || !layout.startCam) {
        log().Error("GamePlay: the layout for " + which + " has no " +
                    (layout.startPos ? "startCam" : "startPos") +
                    "; the player stays put and the briefing comes at once");
        return false;
    }
    layoutGroup_ = group;
    layoutMission_ = mission;
    return true;
}

const GamePlay::Levels* GamePlay::Layout() const {
    if (layoutGroup_ < 0 || static_cast<std::size_t>(layoutGroup_) >= missionGroups.size()) {
        return nullptr;
    }
    const auto& missions = missionGroups[static_cast<std::size_t>(layoutGroup_)].Missions;
    if (layoutMission_ < 0 || static_cast<std::size_t>(layoutMission_) >= missions.size()) {
        return nullptr;
    }
    return &missions[static_cast<std::size_t>(layoutMission_)];
}

// Everything is hidden before the active layout is shown, so an object shared by several layouts
// still ends up visible.
void GamePlay::ShowActiveLayout() {
    for (const MissionGroups& group : missionGroups) {
        for (const Levels& layout : group.Missions) {
            SetShown(layout.levelObj, false);
        }
    }
    if (const Levels* layout = Layout()) {
        SetShown(layout->levelObj, true);
    }
}

void GamePlay::PlaceAtStart() {
    const Levels* layout = Layout();
    if (layout == nullptr) {
        return;
    }
    const Transform& start = layout->startPos->transform();
    if (lerpCam) {
        lerpCam->SetActive(true);
        // The camera takes only the start position and turns from its current rotation during the
        // flight, whereas the player takes both position and rotation.
        lerpCam->transform().SetPosition(start.position());
    }
    if (player) {
        player->transform().SetPosition(start.position());
        player->transform().SetRotation(start.rotation());
    }
}

void GamePlay::Start() {
    enemyDeadCount = 0;
    SetShown(winMain, false);
    SetShown(winControls, false);
    if (const Levels* layout = Layout()) {
        isStartLerpCam = true;
        lerpCamTarget = layout->startCam;
    } else {
        // Nowhere to fly: the briefing at once, frozen as on arrival.
        isStartLerpCam = false;
        engine().time().SetTimeScale(0);
    }
    // The briefing is shown in both cases, so it is already up while the camera is still flying.
    SetShown(winInstruction, true);
    ShowBriefingTexts();
}

// Ids count from 0 and the label from 1, padded to two digits: 0 gives "Mission 01", 8 gives
// "Mission 09" and 9 gives "Mission 10". A result below zero gets no padding, so -5 gives "Mission
// -4".
std::string GamePlay::MissionNumber(int missionId) {
    const long long number = static_cast<long long>(missionId) + 1;  // never overflows
    return std::string("Mission ") + (number >= 0 && number < 10 ? "0" : "") +
           std::to_string(number);
}

void GamePlay::ShowBriefingTexts() {
    if (!levelMngr) {
        return;
    }
    const Mission& mission = levelMngr->ActiveMission();
    SetLabel(missionNoText, MissionNumber(mission.Id));
    SetLabel(missionTitleText, mission.Goal);
    SetLabel(missionDetailText, mission.Description);
}

void GamePlay::Update() {
    // Each flag is a request that is cleared as it is taken, so one setting starts one sequence
    // instead of a new one every frame.
    if (isMissionFailed) {
        isMissionFailed = false;
        GameOver(kResultWait);
    }
    if (isMissionCompleted) {
        isMissionCompleted = false;
        LevelComplete(kResultWait);
    }
    if (isStartLerpCam) {
        AdvanceFlyIn();
    }
}

void GamePlay::AdvanceFlyIn() {
    if (!lerpCam || !lerpCamTarget) {
        return;
    }
    Transform& camera = lerpCam->transform();
    const Transform& anchor = lerpCamTarget->transform();
    // The share of the remaining gap covered this frame. With a lerpSpeed of 2 and a frame of 0.05
    // seconds it is 0.1, so a gap of 10 shrinks to 9 and then to 8.1. The upper clamp makes a very
    // long frame land on the anchor instead of overshooting it.
    const float weight = std::clamp(lerpSpeed * engine().time().deltaTime(), 0.0f, 1.0f);
    camera.SetPosition(camera.position() + (anchor.position() - camera.position()) * weight);
    camera.SetRotation(Nlerp(camera.rotation(), anchor.rotation(), weight));
    if (glm::distance(camera.position(), anchor.position()) <= kArrivalDistance) {
        // The flight ends and time stops with the briefing on screen; StartGame sets time running
        // again.
        isStartLerpCam = false;
        engine().time().SetTimeScale(0);
    }
}

void GamePlay::OnDieEnemy() {
    // The driver may set the count anywhere; it must not wrap.
    enemyDeadCount = SaturatingAdd(enemyDeadCount, 1);
    log().Info("Enemy Dead Count: " + std::to_string(enemyDeadCount));
    // With three targets, kills one and two clear the flag and bring the scope back, and the third
    // raises the flag and leaves the scope alone. The total must therefore be final before the
    // first kill.
    if (totalenemies == enemyDeadCount) {
        ShootBullet::lastEnemy = true;
    } else {
        ShootBullet::lastEnemy = false;
        if (ScopeHandler::ins != nullptr) {
            ScopeHandler::ins->ShowScope();
        }
    }
    // Reads as kills over total, for example "2/3". It is first written here on a kill, not at the
    // start of the mission.
    SetLabel(txtTarget, std::to_string(enemyDeadCount) + "/" + std::to_string(totalenemies));
}

void GamePlay::StartGame() {
    // The player may start before the camera has arrived. If the flight were left running, its
    // arrival would set the time scale to 0 in the middle of play.
    isStartLerpCam = false;
    engine().time().SetTimeScale(1);
    SetShown(winControls, true);
    SetShown(winMain, true);
    SetShown(lerpCam, false);
    SetShown(winInstruction, false);
}

// Opens the pause popup without touching the time scale.
void GamePlay::BtnPause() {
    if (AdmobManager* ads = AdmobManager::Instance()) {
        ads->ShowInterstitial();
    }
    LogEvent("Pause_button_GamePlayScreen");
    CreatePopup(winPause);
}

void GamePlay::RateYes() {
    // Stored first: a player who comes back without rating is not asked again.
    GlobalValue::SetGameRated(engine().prefs(), 1);
    LogEvent("Rate_Yes_button_GamePlayScreen");
    StorePage::OpenStoreIn(engine());
    RateNo();
}

// The one place that opens the completion popup: RateYes ends here, and LevelComplete comes
// straight here for a player already marked as rated.
void GamePlay::RateNo() {
    LogEvent("Rate_No_button_GamePlayScreen");
    CreatePopup(winLevelComplete);
}

void GamePlay::TimeHandler() {
    // At this scale, one second of game time takes fifty real seconds.
    engine().time().SetTimeScale(kSlowMotion);
}

// The result is claimed after the wait, not when the call is made. If GameOver(3) and
// LevelComplete(1) overlap, the completion finishes first and the failure then does nothing.
void GamePlay::GameOver(double t) {
    StartSequence(TimedSequence().Wait(t).Then([this] {
        if (FinishWith("_Failed", "Game Over")) {
            CreatePopup(winLevelFail);
        }
    }));
}

void GamePlay::LevelComplete(double t) {
    StartSequence(TimedSequence().Wait(t).Then([this] {
        if (!FinishWith("_Completed", "Mission Completed")) {
            return;
        }
        // Only a stored value of 1 skips the rating panel. Otherwise the completion popup has to
        // wait until RateYes or RateNo is called.
        if (GlobalValue::GameRated(engine().prefs()) == 1) {
            RateNo();
        } else {
            SetShown(winRateUs, true);
        }
    }));
}

// A mission has one result: false, doing nothing, when another sequence came first.
bool GamePlay::FinishWith(std::string_view suffix, std::string_view line) {
    if (isFinished) {
        return false;
    }
    isFinished = true;
    LogEvent(ResultEvent(suffix));
    log().Info(line);
    return true;
}

// City 1, group 0, mission 4 with "_Failed" gives "Levels/1/0/4_Failed". The part before the
// suffix matches GameController::LevelPath, so a mission's start and result events share a prefix;
// a change to one format has to be made in both.
std::string GamePlay::ResultEvent(std::string_view suffix) const {
    if (!levelMngr) {
        return "Levels/unknown" + std::string(suffix);
    }
    return "Levels/" + std::to_string(levelMngr->ActiveCity().Id) + "/" +
           std::to_string(levelMngr->ActiveMissionGroup().Id) + "/" +
           std::to_string(levelMngr->ActiveMission().Id) + std::string(suffix);
}

// A popup that cannot be made only leaves a warning. By then a mission result has already been
// logged and isFinished set, so it is not attempted again.
void GamePlay::CreatePopup(const std::string& path) {
    if (!engine().templates().Instantiate(path)) {
        log().Warning("GamePlay: popup \"" + path + "\" could not be made");
    }
}

// Without an ads manager the event is dropped silently, so callers need no check of their own.
void GamePlay::LogEvent(const std::string& name) {
    if (AdmobManager* ads = AdmobManager::Instance()) {
        ads->LogEvent(name);
    }
}

const FieldTable& GamePlay::Levels::Fields() {
    static constexpr Field fields[] = {
        MakeField<&Levels::levelObj>("levelObj"),
        MakeField<&Levels::startPos>("startPos"),
        MakeField<&Levels::totalTarget>("totalTarget"),
        MakeField<&Levels::startCam>("startCam"),
    };
    static const FieldTable table{fields};
    return table;
}

const FieldTable& GamePlay::MissionGroups::Fields() {
    static constexpr Field fields[] = {MakeField<&MissionGroups::Missions>("Missions")};
    static const FieldTable table{fields};
    return table;
}

// HasLayout is read-only because the layout is chosen by FindActiveLayout and not from outside.
const FieldTable& GamePlay::Fields() {
    static constexpr Field fields[] = {
        MakeField<&GamePlay::missionGroups>("missionGroups"),
        MakeField<&GamePlay::headShotScore>("headShotScore"),
        MakeField<&GamePlay::bodyShotScore>("bodyShotScore"),
        MakeField<&GamePlay::totalenemies>("totalenemies"),
        MakeField<&GamePlay::player>("player"),
        MakeField<&GamePlay::winControls>("winControls"),
        MakeField<&GamePlay::winMain>("winMain"),
        MakeField<&GamePlay::winRateUs>("winRateUs"),
        MakeField<&GamePlay::winPause>("winPause"),
        MakeField<&GamePlay::winLevelFail>("winLevelFail"),
        MakeField<&GamePlay::winLevelComplete>("winLevelComplete"),
        MakeField<&GamePlay::winInstruction>("winInstruction"),
        MakeField<&GamePlay::missionNoText>("missionNoText"),
        MakeField<&GamePlay::missionTitleText>("missionTitleText"),
        MakeField<&GamePlay::missionDetailText>("missionDetailText"),
        MakeField<&GamePlay::lerpCam>("lerpCam"),
        MakeField<&GamePlay::lerpSpeed>("lerpSpeed"),
        MakeField<&GamePlay::isFinished>("isFinished"),
        MakeField<&GamePlay::txtTarget>("txtTarget"),
        MakeProperty<&GamePlay::IsMissionFailedFlag, &GamePlay::SetMissionFailedFlag>(
            "isMissionFailed"),
        MakeProperty<&GamePlay::IsMissionCompletedFlag, &GamePlay::SetMissionCompletedFlag>(
            "isMissionCompleted"),
        MakeProperty<&GamePlay::EnemyDeadCount, &GamePlay::SetEnemyDeadCount>("enemyDeadCount"),
        MakeField<&GamePlay::levelMngr>("levelMngr"),
        MakeProperty<&GamePlay::IsStartLerpCamFlag, &GamePlay::SetStartLerpCamFlag>(
            "isStartLerpCam"),
        MakeField<&GamePlay::lerpCamTarget>("lerpCamTarget"),
        MakeField<&GamePlay::SoundMngr>("SoundMngr"),
        MakeReadOnly<&GamePlay::HasLayout>("HasLayout"),
    };
    static const FieldTable table{fields};
    return table;
}

// GameOver and LevelComplete take a wait and are not offered here; Update starts them from the two
// result flags.
const OperationTable& GamePlay::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&GamePlay::OnDieEnemy>("OnDieEnemy"),
        MakeOperation<&GamePlay::StartGame>("StartGame"),
        MakeOperation<&GamePlay::BtnPause>("BtnPause"),
        MakeOperation<&GamePlay::RateYes>("RateYes"),
        MakeOperation<&GamePlay::RateNo>("RateNo"),
        MakeOperation<&GamePlay::TimeHandler>("TimeHandler"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
