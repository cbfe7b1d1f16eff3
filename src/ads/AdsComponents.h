#pragma once

namespace longshot {

class ComponentRegistry;

// The ad manager and its alert, by name.
void RegisterAdsComponents(ComponentRegistry& registry);

}  // namespace longshot
