#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/AimTracker.h"
#include "app/MissionRig.h"
#include "platform/scene/Ref.h"

namespace longshot {

class Citizen;
class DriverContext;
class TargetScript;

// One sniper mission played by the autoplay bot, from the briefing to its result. The bot sees
// what a player sees: where the figures are now, which of them are targets (their marker
// arrows) and what the target is doing at this step of its route, which the briefing tells a
// player (among it, when the target must not be killed). It never reads a route's later steps.
// It turns the view only through the look input, fires only when the shot's ray meets the
// target before any other figure and the target may die now, holds the first shot while a
// target stands through a wait, and re-aims after a miss.
class BotMission {
  public:
    struct Result {
        bool won = false;
        std::string reason;  // escaped, citizen or timing when failed; why it stopped otherwise
        int shots = 0;
        double gameSeconds = 0;
    };

    explicit BotMission(DriverContext& context) : context_(context) {}

    // The mission scene must be loaded; plays until the play screen records a result.
    Result Play();

  private:
    bool WaitForBriefing();
    void LookAround();
    void PlayFrame(const MissionRig& rig, AimTracker& tracker);
    Citizen* ChooseTarget();
    int Urgency(const Citizen& target) const;
    bool AnyTargetWaiting() const;
    bool MayShoot(const MissionRig& rig, const AimTracker& tracker, const Citizen& target) const;
    bool NothingNearerOnTheRay(const MissionRig& rig, const Citizen& target) const;
    bool MayDieNow(const Citizen& target) const;
    std::string FailureReason() const;
    const TargetScript* DefinitionOf(const Citizen& body) const;

    DriverContext& context_;
    // The target definitions, found once: the set-up hands their bodies over before play.
    std::vector<Ref<TargetScript>> definitions_;
    // Every figure of the scene, as last looked up, and those in sight this frame.
    std::vector<Ref<Citizen>> known_;
    int framesSinceLookAround_ = 0;
    std::vector<Citizen*> figures_;
    const Citizen* target_ = nullptr;
    int shots_ = 0;
};

}  // namespace longshot
