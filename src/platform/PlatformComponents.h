#pragma once

namespace longshot {

class ComponentRegistry;

// The engine's own components that templates and scenes may create by name: widgets and audio.
void RegisterPlatformComponents(ComponentRegistry& registry);

}  // namespace longshot
