#pragma once

namespace longshot {

class ComponentRegistry;

// Every component class that templates and scenes may create by name.
void RegisterGameComponents(ComponentRegistry& registry);

}  // namespace longshot
