#pragma once

#include <string>
#include <string_view>

#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class GameObject;

// What the main menu's buttons do; each operation is bound to one button.
class MainMenuController : public Component {
  public:
    static constexpr std::string_view kTypeName = "MainMenuController";
    static constexpr std::string_view kWeaponScene = "WeaponScreen";
    static constexpr std::string_view kShareTitle =
        "Hey, look what a fantastic game I found! Check it out";
    static constexpr int kVideoDiamonds = 20;

    std::string winExit = "Popups/ExitPopup";
    std::string SettingsPopup = "Popups/SettingsPopup";
    std::string StorePopup = "Popups/StorePopup";
    // The shared top bar's back button, which has nowhere to go from here.
    Ref<GameObject> BackBtn;

    // Before the first frame: time runs at normal speed again and BackBtn is hidden.
    void Start() override;

    // An interstitial first (or a request for one when none is loaded), then the weapons
    // screen in the background.
    void WeaponScreenBtnClicked();
    void OpenSettingsPopup();
    void OpenStorePopup();
    // A rewarded video that pays kVideoDiamonds diamonds when watched to the end.
    void WatchVideoClicked();
    // The share sheet with kShareTitle and the store page's web address.
    void Share();
    void RateUsClick();
    void MoreGame();
    void Facebook();
    void Twitter();
    void Exit();
    // A test aid: one energy point less through the manager host.
    void RemoveCoinTest();

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    void LogEvent(std::string_view name);
    void Spawn(const std::string& path);
    void OpenLink(const std::string& link, std::string_view what);
};

}  // namespace longshot
