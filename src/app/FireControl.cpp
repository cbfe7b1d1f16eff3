/*
 * Presses the mission's fire button for the driver and reports what came of it. Press notes the
 * reason a shot would be refused and each figure's health, clicks, and then works out from the
 * shooting timer and the changed figures whether the shot went off and whom it struck. One frame
 * then runs before bullets and reloading are read, and Describe words the outcome.
 */
#include "app/FireControl.h"

#include <algorithm>
#include <vector>

#include "app/CommandAnswer.h"
#include "app/DriverContext.h"
#include "app/MissionRig.h"
#include "mission/Citizen.h"
#include "mission/PlayScreenController.h"
#include "mission/PlayerShooting.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace longshot {
namespace {

// Holds a Ref rather than a plain pointer because the figure may be gone by the time it is
// compared after the click.
struct FigureBefore {
    Ref<Citizen> figure;
    int health = 0;
    bool dead = false;
};

std::vector<FigureBefore> Figures(const Engine& engine) {
    std::vector<FigureBefore> figures;
    for (Citizen* figure : engine.FindObjectsOfType<Citizen>(true)) {
        figures.push_back({RefTo(*figure), figure->Health, figure->IsDead});
    }
    return figures;
}

// Why the shot would be refused as things stand; empty when it would fire.
std::string RefusalNow(const MissionRig& rig) {
    const PlayerShooting& shooting = *rig.shooting;
    // The order decides which reason is reported when several hold: reloading comes before an
    // empty clip, and that before the timer.
    if (rig.screen->IsReloading) {
        return "reloading";
    }
    if (shooting.bulletCount < 1) {
        return "the clip is empty";
    }
    // A short timer has two meanings, told apart by whether the game has started.
    if (shooting.timer < shooting.timeBetweenBullets) {
        return rig.screen->IsGameStarted ? "too soon after the last shot"
                                         : "the mission is not running";
    }
    return {};
}

Result<Button*> FireButton(const DriverContext& context) {
    const Result<GameObject*> object = context.RequireObject(FireControl::kButton);
    if (!object) {
        return Refusal{object.why()};
    }
    Button* button = (*object)->GetComponent<Button>();
    if (button == nullptr) {
        return Refusal{std::string(FireControl::kButton) + " has no Button"};
    }
    // Told as separate refusals because the click's own result is dropped in Press.
    if (!button->isActiveAndEnabled()) {
        return Refusal{"\"" + std::string(FireControl::kButton) +
                       "\" is inactive (the mission's controls are not shown)"};
    }
    if (!button->interactable()) {
        return Refusal{"\"" + std::string(FireControl::kButton) + "\" is not interactable"};
    }
    return button;
}

// The part struck: where the shot's last examined hit lies when it was on this figure, else
// where the shot's ray meets its pose.
ShotAim::Part PartStruck(const PlayerShooting& shooting, const Citizen& figure) {
    // The recorded hit point counts only if it belongs to this figure; otherwise the ray is tested
    // against the figure, and Body is the answer when that misses too.
    if (shooting.obj.get() == &figure.gameObject()) {
        return ShotAim::PartAt(figure, shooting.shootHit.point);
    }
    if (const auto along = ShotAim::StrikeDistance(shooting.shootRay, figure)) {
        return ShotAim::PartAt(figure,
                               shooting.shootRay.origin + shooting.shootRay.direction * *along);
    }
    return ShotAim::Part::Body;
}

void ReadStruck(const std::vector<FigureBefore>& before, const PlayerShooting& shooting,
                FireControl::Outcome& outcome) {
    for (const FigureBefore& seen : before) {
        const Citizen* figure = seen.figure.get();
        // A figure counts as struck when its health or death changed, say from 100 to 60. The
        // first such figure is reported and the rest are not; with none, struck stays empty, which
        // Describe words as a miss.
        if (figure == nullptr || (figure->Health == seen.health && figure->IsDead == seen.dead)) {
            continue;
        }
        outcome.struck = figure->gameObject().name();
        outcome.part = PartStruck(shooting, *figure);
        outcome.killed = figure->IsDead;
        outcome.health = figure->Health;
        return;
    }
}

}  // namespace

// Gives lines such as "refused: the clip is empty, bullets left 0" or "hit NAME PART, health 40
// left, bullets left 3".
std::string FireControl::Outcome::Describe() const {
    std::string line;
    if (!fired) {
        line = "refused: " + refusal;
    } else if (struck.empty()) {
        line = "miss";
    } else {
        line = "hit " + struck + " " + std::string(ShotAim::NameOf(part)) + ", " +
               (killed ? std::string("killed") : "health " + std::to_string(health) + " left");
    }
    line += ", bullets left " + std::to_string(bulletsLeft);
    return reloading ? line + ", reloading" : line;
}

Result<FireControl::Outcome> FireControl::Press(DriverContext& context) {
    const Result<MissionRig> rig = MissionRig::Find(context.engine());
    if (!rig) {
        return Refusal{rig.why()};
    }
    const Result<Button*> button = FireButton(context);
    if (!button) {
        return Refusal{button.why()};
    }
    PlayerShooting& shooting = *rig->shooting;
    Outcome outcome;
    // Both this and the snapshot must be taken before the click, which changes the timer and the
    // figures they are judged by.
    outcome.refusal = RefusalNow(*rig);
    const std::vector<FigureBefore> before = Figures(context.engine());
    (void)(*button)->Click();
    // A shot resets the fire-rate timer; a refused one changes nothing at all.
    outcome.fired = outcome.refusal.empty() && shooting.timer == 0;
    // No reason was foreseen, yet the timer was not reset, so the outcome still needs some refusal
    // to tell.
    if (outcome.refusal.empty() && !outcome.fired) {
        outcome.refusal = "the shot did not go off";
    }
    if (outcome.fired) {
        // Read before the frame below, so that changes made by that frame are not put down to the
        // shot.
        ReadStruck(before, shooting, outcome);
    }
    context.RunFrame();
    // The final shot's bullet is taken only after the bullet camera's flight; it is spent.
    const bool taking = shooting.IsInvoking(PlayerShooting::kDecreaseBullet);
    // With a count of 1 and the decrease still pending this gives 0; max keeps the answer from
    // going below zero.
    outcome.bulletsLeft = std::max(0, shooting.bulletCount - (taking ? 1 : 0));
    outcome.reloading = rig->screen->IsReloading;
    return outcome;
}

}  // namespace longshot
