#pragma once

#include <glm/vec2.hpp>

namespace longshot {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger on the screen as seen during one frame.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0, 0};
    // Movement since the previous frame.
    glm::vec2 deltaPosition{0, 0};
};

}  // namespace longshot
