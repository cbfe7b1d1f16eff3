/*
 * Picks the camera to draw from and turns it into the matrices for one frame. Look asks Choose for
 * the camera, passes its lens values through Usable, which swaps one that cannot be projected for
 * a fallback, and then multiplies the projection by the inverse of the camera's pose. The near
 * plane is settled before the far one, because the far check and its fallback both depend on it.
 */
#include "platform/window/CameraView.h"

#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace longshot {

namespace {

constexpr float kDefaultFieldOfView = 60;
constexpr float kDefaultNear = 0.3f;
constexpr float kDefaultFar = 2000;

}  // namespace

Camera* CameraView::Choose(const Engine& engine) {
    Camera* best = nullptr;
    for (Camera* camera : engine.FindObjectsOfType<Camera>()) {
        if (!camera->enabled())
            continue;
        // Strictly greater, so of two cameras with the same depth the one listed first stays
        // chosen.
        if (best == nullptr || camera->depth > best->depth)
            best = camera;
    }
    return best;
}

float CameraView::Usable(const Camera& camera, const char* field, float value, bool usable,
                         float fallback) {
    if (usable)
        return value;
    const std::string& name = camera.gameObject().name();
    // insert says whether the key is new, so a bad value that stays for many frames logs once.
    if (reported_.insert(name + "." + field).second)
        log_.Warning("Camera on \"" + name + "\": " + field + " " + std::to_string(value) +
                     " cannot be drawn; using " + std::to_string(fallback));
    return fallback;
}

std::optional<CameraView::Matrices> CameraView::Look(const Engine& engine, int width, int height) {
    const Camera* camera = Choose(engine);
    if (camera == nullptr || width <= 0 || height <= 0)
        return std::nullopt;
    const float fov = camera->fieldOfView;
    const float usableFov = Usable(*camera, "fieldOfView", fov,
                                   std::isfinite(fov) && fov > 0 && fov < 180, kDefaultFieldOfView);
    const float near = camera->nearClipPlane;
    const float usableNear =
        Usable(*camera, "nearClipPlane", near, std::isfinite(near) && near > 0, kDefaultNear);
    const float far = camera->farClipPlane;
    // With a usable near plane of 1500 the fallback is max(2000, 3000) = 3000, so it still lies
    // beyond the near plane.
    const float usableFar =
        Usable(*camera, "farClipPlane", far, std::isfinite(far) && far > usableNear,
               std::max(kDefaultFar, usableNear * 2));

    const Transform& transform = camera->transform();
    Matrices matrices;
    matrices.eye = transform.position();
    // The camera's own frame without its scale: a scaled camera object sees the same.
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1), matrices.eye) * glm::mat4_cast(transform.rotation());
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // Left-handed with +z into the screen, as the engine's camera looks along +z.
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(usableFov), aspect, usableNear, usableFar);
    matrices.viewProjection = projection * glm::inverse(cameraToWorld);
    matrices.camera = camera;
    // At 60 degrees and 1080 rows this is 2 * tan(30°) / 1080, about 0.00107 units per pixel.
    matrices.pixelSpan = 2 * std::tan(glm::radians(usableFov) / 2) / static_cast<float>(height);
    return matrices;
}

}  // namespace longshot
