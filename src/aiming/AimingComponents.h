#pragma once

namespace longshot {

class ComponentRegistry;

// The aiming components, by name.
void RegisterAimingComponents(ComponentRegistry& registry);

}  // namespace longshot
