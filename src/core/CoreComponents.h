#pragma once

namespace longshot {

class ComponentRegistry;

// The manager host's own components, by name.
void RegisterCoreComponents(ComponentRegistry& registry);

}  // namespace longshot
