/*
 * Applies two engine-wide settings at start: the object's persistence and the target frame rate.
 */
#include "core/MainScriptsController.h"

#include "platform/scene/Engine.h"

namespace longshot {

void MainScriptsController::Start() {
    engine().DontDestroyOnLoad(gameObject());
    engine().SetTargetFrameRate(kTargetFrameRate);
}

}  // namespace longshot
