/*
 * Enters the interface, sound, manager, content and ad component types in the caller's registry in
 * a single call. It names the classes directly and does not go through the narrower registration
 * functions for the core and economy groups.
 */
#include "core/GameComponents.h"

#include "ads/AdmobManager.h"
#include "ads/VideoAdAlert.h"
#include "content/LanguageDropdown.h"
#include "content/LanguageItem.h"
#include "content/LanguageManager.h"
#include "content/LevelsManager.h"
#include "content/WeaponsManager.h"
#include "core/DataManager.h"
#include "core/DonotDestroy.h"
#include "core/Initializer.h"
#include "core/MainScriptsController.h"
#include "core/ScreenManager.h"
#include "economy/CoinManager.h"
#include "economy/DiamondManager.h"
#include "economy/EnergyManager.h"
#include "economy/EnergyTimerController.h"
#include "economy/SettingsManager.h"
#include "economy/SoundManager.h"
#include "platform/AudioSource.h"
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
    // Interface widgets and the audio source come from the platform layer; the types after them
    // belong to the game.
    registry.Register<RectTransform>();
    registry.Register<Text>();
    registry.Register<Image>();
    registry.Register<Button>();
    registry.Register<Slider>();
    registry.Register<Dropdown>();
    registry.Register<InputField>();
    registry.Register<AudioSource>();

    // These five types also make up RegisterCoreComponents. The two lists are separate, so a class
    // added to one does not appear in the other.
    registry.Register<Initializer>();
    registry.Register<MainScriptsController>();
    registry.Register<DonotDestroy>();
    registry.Register<ScreenManager>();
    registry.Register<DataManager>();
    // The same holds for the six types from here to SettingsManager, which
    // RegisterEconomyComponents lists as well.
    registry.Register<CoinManager>();
    registry.Register<DiamondManager>();
    registry.Register<EnergyManager>();
    registry.Register<EnergyTimerController>();
    registry.Register<SoundManager>();
    registry.Register<SettingsManager>();
    registry.Register<WeaponsManager>();
    registry.Register<LanguageManager>();
    registry.Register<LanguageItem>();
    registry.Register<LanguageDropdown>();
    registry.Register<LevelsManager>();
    registry.Register<AdmobManager>();
    registry.Register<VideoAdAlert>();
}

}  // namespace longshot
