#pragma once

#include <optional>
#include <set>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace longshot {

class Camera;
class Engine;
class Log;

// Where the world is seen from: the enabled camera with the highest depth among active objects
// (ties go to the oldest), its object's world position and rotation, its vertical field of view
// and clip planes, and the window's aspect. +x is right, +y up and +z into the screen.
class CameraView {
  public:
    struct Matrices {
        glm::mat4 viewProjection{1};
        glm::vec3 eye{0, 0, 0};
        // World units one pixel spans at one unit from the eye (outlines keep their width so).
        float pixelSpan = 0;
        const Camera* camera = nullptr;  // the one looking
    };

    explicit CameraView(Log& log) : log_(log) {}

    static Camera* Choose(const Engine& engine);
    // Nothing without a camera or with a window of no area. A field of view outside (0, 180),
    // a near plane not above 0 or a far plane not beyond it is replaced by its default, with
    // one log line per camera object and field.
    std::optional<Matrices> Look(const Engine& engine, int width, int height);

  private:
    float Usable(const Camera& camera, const char* field, float value, bool usable, float fallback);

    Log& log_;
    std::set<std::string> reported_;
};

}  // namespace longshot
