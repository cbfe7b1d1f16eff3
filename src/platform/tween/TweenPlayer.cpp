/*
 * Restarts the tweens on one object whose id matches exactly, including those already playing;
 * without a match it returns 0.
 */
#include "platform/tween/TweenPlayer.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace longshot {

int TweenPlayer::PlayForward(GameObject& object, std::string_view id) {
    int started = 0;
    for (Tween* tween : object.GetComponents<Tween>()) {
        if (tween->id == id) {
            tween->PlayForward();
            ++started;
        }
    }
    return started;
}

}  // namespace longshot
