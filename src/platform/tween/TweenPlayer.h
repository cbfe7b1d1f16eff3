#pragma once

#include <string_view>

namespace longshot {

class GameObject;

// Plays an object's tweens by id.
class TweenPlayer {
  public:
    // Plays forward every Tween with that id on the object (not on its children); returns how
    // many it started.
    static int PlayForward(GameObject& object, std::string_view id);
};

}  // namespace longshot
