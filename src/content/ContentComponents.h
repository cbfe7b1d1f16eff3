#pragma once

namespace longshot {

class ComponentRegistry;

// The catalogue managers and the localisation widgets, by name.
void RegisterContentComponents(ComponentRegistry& registry);

}  // namespace longshot
