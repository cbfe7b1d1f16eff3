#include "core/GameComponents.h"

#include "core/DataManager.h"
#include "core/DonotDestroy.h"
#include "core/Initializer.h"
#include "core/MainScriptsController.h"
#include "core/ScreenManager.h"
#include "economy/CoinManager.h"
#include "economy/DiamondManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace longshot {

void RegisterGameComponents(ComponentRegistry& registry) {
    registry.Register<RectTransform>();
    registry.Register<Text>();
    registry.Register<Image>();
    registry.Register<Button>();
    registry.Register<Slider>();
    registry.Register<Dropdown>();
    registry.Register<InputField>();

    registry.Register<Initializer>();
    registry.Register<MainScriptsController>();
    registry.Register<DonotDestroy>();
    registry.Register<ScreenManager>();
    registry.Register<DataManager>();
    registry.Register<CoinManager>();
    registry.Register<DiamondManager>();
}

}  // namespace longshot
