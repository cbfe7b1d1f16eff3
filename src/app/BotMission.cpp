#include "app/BotMission.h"

#include <algorithm>
#include <cstdint>

#include "aiming/PlayerLook.h"
#include "app/DriverContext.h"
#include "app/FireControl.h"
#include "app/ShotAim.h"
#include "core/Enums.h"
#include "mission/Citizen.h"
#include "mission/PlayScreenController.h"
#include "mission/PlayerShooting.h"
#include "mission/TargetActionData.h"
#include "mission/TargetScript.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace longshot {
namespace {

constexpr const char* kStartButton = "StartBtn";
// The intro fly-in ends well inside this, in real seconds.
constexpr double kLongestBriefingWait = 60;
// No route of the catalogue lasts this long, in game seconds.
constexpr double kLongestMission = 1200;
// What the bot aims at: the chest is the widest part and every part takes the same damage.
constexpr ShotAim::Part kAimedPart = ShotAim::Part::Body;
// How often the bot looks the scene's figures up afresh, in frames.
constexpr int kLookAroundFrames = 30;

bool InSight(const Citizen& figure) {
    return figure.IsLive() && figure.gameObject().activeInHierarchy();
}

bool IsLivingTarget(const Citizen& figure) {
    return InSight(figure) && !figure.IsDead && figure.gameObject().tag() == Citizen::kTargetTag;
}

Button* StartButton(const DriverContext& context) {
    GameObject* object = context.FindObject(kStartButton);
    Button* button = object != nullptr ? object->GetComponent<Button>() : nullptr;
    return button != nullptr && button->interactable() && button->isActiveAndEnabled() ? button
                                                                                       : nullptr;
}

}  // namespace

// The briefing shows from the scene's first frame on, while the intro camera flies in; an eager
// player presses start then, without waiting for the camera to arrive.
bool BotMission::WaitForBriefing() {
    const auto frames = context_.FramesFor(kLongestBriefingWait).value_or(0);
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        Button* start = StartButton(context_);
        if (start != nullptr && frame > 0) {
            return start->Click();
        }
        context_.RunFrame();
    }
    return false;
}

const TargetScript* BotMission::DefinitionOf(const Citizen& body) const {
    for (const Ref<TargetScript>& target : definitions_) {
        if (target && target->TargetObj.get() == &body.gameObject()) {
            return target.get();
        }
    }
    return nullptr;
}

bool BotMission::MayDieNow(const Citizen& target) const {
    const TargetScript* definition = DefinitionOf(target);
    const TargetActionData* step = definition != nullptr ? definition->actionData.get() : nullptr;
    return step == nullptr || step->CanDie;
}

bool BotMission::NothingNearerOnTheRay(const MissionRig& rig, const Citizen& target) const {
    const Ray ray = ShotAim::ShotRay(*rig.shooting);
    const auto distance = ShotAim::StrikeDistance(ray, target);
    if (!distance) {
        return false;
    }
    for (const Citizen* other : figures_) {
        if (other == &target || !InSight(*other)) {
            continue;
        }
        if (const auto nearer = ShotAim::StrikeDistance(ray, *other);
            nearer && *nearer < *distance) {
            return false;
        }
    }
    return true;
}

bool BotMission::MayShoot(const MissionRig& rig, const AimTracker& tracker,
                          const Citizen& target) const {
    const PlayerShooting& shooting = *rig.shooting;
    const bool ready = !rig.screen->IsReloading && shooting.bulletCount >= 1 &&
                       shooting.timer >= shooting.timeBetweenBullets;
    return ready && (shots_ > 0 || !AnyTargetWaiting()) && tracker.Strikes(target, kAimedPart) &&
           MayDieNow(target) && NothingNearerOnTheRay(rig, target);
}

// How soon a target may get away once a shot is fired: one standing through a wait leaves when
// its wait runs out, one that speaks stays until the shot, the others run for their last point.
int BotMission::Urgency(const Citizen& target) const {
    const TargetScript* definition = DefinitionOf(target);
    const TargetActionData* step = definition != nullptr ? definition->actionData.get() : nullptr;
    if (step == nullptr) {
        return 2;
    }
    return step->Type == Enums::Action::Wait ? 0 : step->Type == Enums::Action::Speak ? 1 : 2;
}

// The first shot sends every target off; one standing through a wait then leaves as soon as
// its wait is over, wherever it is. So the first shot waits until no target in sight waits.
bool BotMission::AnyTargetWaiting() const {
    return std::any_of(figures_.begin(), figures_.end(), [this](const Citizen* figure) {
        return IsLivingTarget(*figure) && Urgency(*figure) == 0;
    });
}

// Keeps the target it has while that one lives and may die now; otherwise the living target in
// sight that may die now and is most likely to get away first, or, while none may die, the
// one most likely to get away, to be watched until it may.
Citizen* BotMission::ChooseTarget() {
    const auto rank = [this](const Citizen& figure) {
        return (MayDieNow(figure) ? 0 : 10) + Urgency(figure);
    };
    Citizen* best = nullptr;
    for (Citizen* figure : figures_) {
        if (!IsLivingTarget(*figure)) {
            continue;
        }
        if (figure == target_ && MayDieNow(*figure)) {
            return figure;
        }
        if (best == nullptr || rank(*figure) < rank(*best)) {
            best = figure;
        }
    }
    return best;
}

void BotMission::LookAround() {
    // Looking the figures up walks the whole scene; passers-by come rarely, so now and then,
    // and at once while no target body is known yet.
    const bool bodiesKnown = std::any_of(known_.begin(), known_.end(), [](const Ref<Citizen>& f) {
        return f && f->gameObject().tag() == Citizen::kTargetTag;
    });
    if (++framesSinceLookAround_ % kLookAroundFrames == 0 || !bodiesKnown) {
        known_.clear();
        for (Citizen* figure : context_.engine().FindObjectsOfType<Citizen>(true)) {
            known_.push_back(RefTo(*figure));
        }
    }
    figures_.clear();
    for (const Ref<Citizen>& figure : known_) {
        if (Citizen* live = figure.get(); live != nullptr && InSight(*live)) {
            figures_.push_back(live);
        }
    }
}

void BotMission::PlayFrame(const MissionRig& rig, AimTracker& tracker) {
    LookAround();
    Citizen* target = rig.screen->IsGameStarted ? ChooseTarget() : nullptr;
    if (target != target_) {
        tracker.Forget();
        target_ = target;
    }
    if (target == nullptr || tracker.Follow(context_.engine(), *target, kAimedPart)) {
        // Nothing to aim at within the limits: let go and watch.
        tracker.Lift(context_.engine());
        context_.RunFrame();
        return;
    }
    if (MayShoot(rig, tracker, *target)) {
        const auto outcome = FireControl::Press(context_);
        shots_ += outcome && outcome->fired ? 1 : 0;
        return;
    }
    context_.RunFrame();
}

std::string BotMission::FailureReason() const {
    for (const Ref<TargetScript>& target : definitions_) {
        if (target && target->TargetEscaped) {
            return "escaped";
        }
    }
    for (const Citizen* figure : context_.engine().FindObjectsOfType<Citizen>(true)) {
        if (figure->IsDead && figure->gameObject().tag() == Citizen::kCitizenTag) {
            return "citizen";
        }
    }
    return "timing";
}

BotMission::Result BotMission::Play() {
    Result result;
    const auto rig = MissionRig::Find(context_.engine());
    if (!rig) {
        result.reason = rig.why();
        return result;
    }
    if (!WaitForBriefing()) {
        result.reason = "the briefing's start button never came";
        return result;
    }
    for (TargetScript* target : context_.engine().FindObjectsOfType<TargetScript>(true)) {
        definitions_.push_back(RefTo(*target));
    }
    const Time& time = context_.engine().time();
    const double start = time.time();
    AimTracker tracker(*rig, context_.step());
    // Frames bound it too, should game time stand still.
    const std::int64_t mostFrames = 2 * context_.FramesFor(kLongestMission).value_or(0);
    for (std::int64_t frame = 0; frame < mostFrames && time.time() - start < kLongestMission;
         ++frame) {
        if (rig->screen->IsMissionSucceeded() || rig->screen->IsMissionFailed()) {
            break;
        }
        PlayFrame(*rig, tracker);
    }
    tracker.Lift(context_.engine());
    result.won = rig->screen->IsMissionSucceeded();
    result.shots = shots_;
    result.gameSeconds = time.time() - start;
    if (!result.won) {
        result.reason = rig->screen->IsMissionFailed() ? FailureReason() : "no result in time";
    }
    return result;
}

}  // namespace longshot
