#pragma once

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace longshot {

class FieldTable;
class OperationTable;

// Moves its object's local position and, if asked, its local Euler angles in a straight line
// from `from…` to `to…` over `duration` seconds, starting `delay` seconds after PlayForward.
// Counts game time, so it stands still while the game is frozen, unless `realTime` is set.
// Tweens with the same `id` on one object play together (see TweenPlayer).
class Tween : public Component {
  public:
    static constexpr std::string_view kTypeName = "Tween";

    std::string id;
    float duration = 1;  // seconds; 0 jumps to the end once the delay has passed
    float delay = 0;     // seconds
    bool realTime = false;
    bool animatePosition = true;
    glm::vec3 fromPosition{0, 0, 0};
    glm::vec3 toPosition{0, 0, 0};
    bool animateEuler = false;
    glm::vec3 fromEuler{0, 0, 0};  // degrees
    glm::vec3 toEuler{0, 0, 0};

    // Starts again from the beginning, also while playing. A negative duration or delay plays
    // as 0, with a log line naming the object and the field.
    void PlayForward();
    bool playing() const { return playing_; }

    // Every frame while active: moves the object while the tween plays; the last frame puts it
    // exactly at the end.
    void Update() override;

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    double Now() const;
    float NonNegative(float value, std::string_view field) const;
    void Apply(float progress);

    bool playing_ = false;
    double startedAt_ = 0;
    float playDelay_ = 0;
    float playDuration_ = 0;
};

}  // namespace longshot
