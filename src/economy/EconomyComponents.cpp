/*
 * Enters the balance, energy, settings and sound component types in the caller's registry. It
 * creates no instances; a new economy component needs its header included and a line in this
 * function.
 */
#include "economy/EconomyComponents.h"

#include "economy/CoinManager.h"
#include "economy/DiamondManager.h"
#include "economy/EnergyManager.h"
#include "economy/EnergyTimerController.h"
#include "economy/SettingsManager.h"
#include "economy/SoundManager.h"
#include "platform/scene/ComponentRegistry.h"

namespace longshot {

void RegisterEconomyComponents(ComponentRegistry& registry) {
    registry.Register<CoinManager>();
    registry.Register<DiamondManager>();
    registry.Register<EnergyManager>();
    registry.Register<EnergyTimerController>();
    registry.Register<SoundManager>();
    registry.Register<SettingsManager>();
}

}  // namespace longshot
