/*
 * Registers the content managers and language widgets with the component registry, which takes
 * each one by its type alone, so a new component here needs its own line.
 */
#include "content/ContentComponents.h"

#include "content/LanguageDropdown.h"
#include "content/LanguageItem.h"
#include "content/LanguageManager.h"
#include "content/LevelsManager.h"
#include "content/WeaponsManager.h"
#include "platform/scene/ComponentRegistry.h"

namespace longshot {

void RegisterContentComponents(ComponentRegistry& registry) {
    registry.Register<WeaponsManager>();
    registry.Register<LanguageManager>();
    registry.Register<LanguageItem>();
    registry.Register<LanguageDropdown>();
    registry.Register<LevelsManager>();
}

}  // namespace longshot
