#pragma once

namespace longshot {

class ComponentRegistry;

// Balances, energy, settings and sound, by name.
void RegisterEconomyComponents(ComponentRegistry& registry);

}  // namespace longshot
