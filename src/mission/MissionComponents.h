#pragma once

namespace longshot {

class ComponentRegistry;

// The sniper mission's components, by name.
void RegisterMissionComponents(ComponentRegistry& registry);

}  // namespace longshot
