/*
 * Asks the engine at start to keep this object across scene loads.
 */
#include "core/DonotDestroy.h"

#include "platform/scene/Engine.h"

namespace longshot {

void DonotDestroy::Start() {
    engine().DontDestroyOnLoad(gameObject());
}

}  // namespace longshot
