#include "app/AimTracker.h"

#include <glm/geometric.hpp>

#include "aiming/PlayerLook.h"
#include "mission/Citizen.h"
#include "mission/PlayerShooting.h"
#include "platform/scene/Engine.h"

namespace longshot {
namespace {

// The look control closes this share of the gap to its target per second of real time, so a
// steady turn trails by the turn rate over this.
constexpr float kEaseRate = 3.0f;
// How far from the part's centre the ray may pass, in units: well inside a head.
constexpr float kCloseToCentre = 0.08f;

}  // namespace

AimTracker::AimTracker(const MissionRig& rig, double frameSeconds)
    : rig_(rig), steer_(*rig.look, *rig.shooting, frameSeconds) {}

glm::vec3 AimTracker::Lead(const Engine& engine, const Citizen& figure) {
    const glm::vec3 now = figure.transform().position();
    const double realTime = engine.time().unscaledTime();
    glm::vec3 lead(0, 0, 0);
    if (lastSeen_ && lastSeen_->figure == &figure && realTime > lastSeen_->realTime) {
        const glm::vec3 velocity =
            (now - lastSeen_->position) / static_cast<float>(realTime - lastSeen_->realTime);
        lead = velocity / kEaseRate;
    }
    lastSeen_ = Sighting{&figure, now, realTime};
    return lead;
}

std::optional<std::string> AimTracker::Follow(Engine& engine, const Citizen& figure,
                                              ShotAim::Part part) {
    const glm::vec3 point = ShotAim::AimPoint(figure, part) + Lead(engine, figure);
    const ShotAim::Angles target = steer_.TargetFor(point);
    if (auto outside = steer_.OutsideLimits(target)) {
        return outside;
    }
    steer_.Steer(engine.input(), target);
    return std::nullopt;
}

bool AimTracker::Strikes(const Citizen& figure, ShotAim::Part part) const {
    const Ray ray = ShotAim::ShotRay(*rig_.shooting);
    const glm::vec3 centre = ShotAim::AimPoint(figure, part) - ray.origin;
    const float off = glm::length(centre - ray.direction * glm::dot(centre, ray.direction));
    return off < kCloseToCentre && ShotAim::StrikeDistance(ray, figure).has_value();
}

void AimTracker::Lift(Engine& engine) {
    steer_.Lift(engine.input());
}

}  // namespace longshot
