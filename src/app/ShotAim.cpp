/*
 * Works out where a shot points and what it meets, from transforms and posed meshes. ShotRay gives
 * the ray, StrikeDistance its first hit on a figure, and PartAt names the part a hit point belongs
 * to. In the other direction, AimPoint picks a spot on a figure and AnglesOf turns a direction
 * into yaw and pitch. All of it is stateless, with points and rays in world space.
 */
#include "app/ShotAim.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "mission/Citizen.h"
#include "mission/PlayerShooting.h"
#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace longshot {
namespace {

// The height over the feet above which a shot is a head shot.
constexpr float kHeadShotHeight = 1.65f;
// Degrees in one radian, 180 divided by pi.
constexpr float kDegrees = 57.29577951308232f;

// Möller–Trumbore, both faces: the first face a ray meets on a closed mesh is a front face.
std::optional<float> RayTriangle(const Ray& ray, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    constexpr float kParallel = 1e-9f;
    const glm::vec3 ab = b - a;
    const glm::vec3 ac = c - a;
    const glm::vec3 p = glm::cross(ray.direction, ac);
    const float det = glm::dot(ab, p);
    // Near zero the ray runs parallel to the triangle, or the triangle has no area, and the
    // division below would blow up.
    if (std::fabs(det) < kParallel) {
        return std::nullopt;
    }
    const float inverse = 1.0f / det;
    const glm::vec3 s = ray.origin - a;
    const float u = glm::dot(s, p) * inverse;
    // u and v are the hit's weights along ab and ac; it lies inside the triangle only if both are
    // at least 0 and their sum is at most 1.
    if (u < 0 || u > 1) {
        return std::nullopt;
    }
    const glm::vec3 q = glm::cross(s, ab);
    const float v = glm::dot(ray.direction, q) * inverse;
    if (v < 0 || u + v > 1) {
        return std::nullopt;
    }
    const float t = glm::dot(ac, q) * inverse;
    // t counts in lengths of the ray's direction, so it is a world distance only for a unit
    // direction, as ShotRay supplies. A negative t lies behind the origin.
    return t >= 0 ? std::optional<float>(t) : std::nullopt;
}

}  // namespace

// The match is exact, so "Head" names nothing.
std::optional<ShotAim::Part> ShotAim::PartNamed(std::string_view name) {
    if (name == "head") {
        return Part::Head;
    }
    if (name == "body") {
        return Part::Body;
    }
    return std::nullopt;
}

std::string_view ShotAim::NameOf(Part part) {
    return part == Part::Head ? "head" : "body";
}

glm::vec3 ShotAim::AimPoint(const Citizen& figure, Part part) {
    const SkinnedMeshRenderer* renderer = figure.SMR.get();
    if (renderer == nullptr) {
        return figure.transform().position();
    }
    const auto& limbs = renderer->limbs();
    glm::vec3 local = limbs[SkinnedMeshRenderer::Head].center;
    if (part == Part::Body) {
        // The offset follows the torso's own up axis, so it stays right for a leaning figure: a
        // torso 0.6 high is aimed at 0.15 above its centre.
        const auto& torso = limbs[SkinnedMeshRenderer::Torso];
        // The chest: halfway between the torso's centre and its top.
        local = torso.center + torso.rotation * glm::vec3(0, torso.size.y * 0.25f, 0);
    }
    return renderer->transform().TransformPoint(local);
}

Ray ShotAim::ShotRay(const PlayerShooting& shooting) {
    const Transform& aimer = shooting.transform();
    return Ray{aimer.position(), glm::normalize(aimer.forward())};
}

std::optional<float> ShotAim::StrikeDistance(const Ray& ray, const Citizen& figure) {
    const SkinnedMeshRenderer* renderer = figure.SMR.get();
    if (renderer == nullptr) {
        return std::nullopt;
    }
    // Baked anew on each call, so the test uses the pose of this moment.
    const Mesh mesh = renderer->BakeMesh();
    const glm::mat4 toWorld = renderer->transform().localToWorld();
    float nearest = std::numeric_limits<float>::infinity();
    // Three indices make a triangle; the bound skips an incomplete last group and an empty mesh.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto corner = [&](std::size_t k) {
            return glm::vec3(toWorld * glm::vec4(mesh.vertices[mesh.indices[i + k]], 1.0f));
        };
        if (const auto t = RayTriangle(ray, corner(0), corner(1), corner(2)); t && *t < nearest) {
            nearest = *t;
        }
    }
    // Still infinite means that no triangle was hit.
    return std::isfinite(nearest) ? std::optional<float>(nearest) : std::nullopt;
}

ShotAim::Part ShotAim::PartAt(const Citizen& figure, glm::vec3 worldPoint) {
    // Measured in the figure's own space, so where it stands and how it is turned do not matter;
    // exactly 1.65 still counts as body.
    const float height = figure.transform().InverseTransformPoint(worldPoint).y;
    return height > kHeadShotHeight ? Part::Head : Part::Body;
}

// (1, 0, 1) gives yaw 45 and pitch 0; (0, -1, 1) gives yaw 0 and pitch 45, as down is positive.
// The direction must not be zero, since it is normalized.
ShotAim::Angles ShotAim::AnglesOf(glm::vec3 direction) {
    const glm::vec3 unit = glm::normalize(direction);
    const float level = std::sqrt(unit.x * unit.x + unit.z * unit.z);
    return {std::atan2(unit.x, unit.z) * kDegrees, std::atan2(-unit.y, level) * kDegrees};
}

}  // namespace longshot
