/*
 * Enters the manager host's component types in the registry the caller passes in, naming each
 * class as a template argument. It keeps no state of its own.
 */
#include "core/CoreComponents.h"

#include "core/DataManager.h"
#include "core/DonotDestroy.h"
#include "core/Initializer.h"
#include "core/MainScriptsController.h"
#include "core/ScreenManager.h"
#include "platform/scene/ComponentRegistry.h"

namespace longshot {

void RegisterCoreComponents(ComponentRegistry& registry) {
    registry.Register<Initializer>();
    registry.Register<MainScriptsController>();
    registry.Register<DonotDestroy>();
    registry.Register<ScreenManager>();
    registry.Register<DataManager>();
}

}  // namespace longshot
