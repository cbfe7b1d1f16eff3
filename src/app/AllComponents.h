#pragma once

namespace longshot {

class ComponentRegistry;

// Every component class that templates and scenes may create by name: each folder's own list.
void RegisterAllComponents(ComponentRegistry& registry);

}  // namespace longshot
