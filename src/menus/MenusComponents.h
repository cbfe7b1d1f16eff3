#pragma once

namespace longshot {

class ComponentRegistry;

// The screens' components, by name.
void RegisterMenusComponents(ComponentRegistry& registry);

}  // namespace longshot
