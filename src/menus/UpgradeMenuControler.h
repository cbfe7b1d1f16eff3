#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/WeaponUpgrade.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class Button;
class CoinManager;
class FieldTable;
class OperationTable;
class WeaponStatHudController;
class WeaponsManager;
class WeaponsScreenController;
struct Weapon;

// The upgrade panel of the weapons screen, always on the equipped weapon: one button per
// upgrade kind, enabled while that kind has a next level, and a buy button with the price of
// the level chosen, paid in coins.
class UpgradeMenuControler : public Component {
  public:
    static constexpr std::string_view kTypeName = "UpgradeMenuControler";

    Ref<Button> MuzzleBtn, AmmoBtn, GripBtn, ScopeBtn, BodyBtn, ClipBtn;
    Ref<Button> BuyBtn;  // its child "Text" holds the price
    Ref<WeaponStatHudController> StatController;
    Ref<WeaponsScreenController> WeaponScreenController;
    std::string StorePopup = "Popups/StorePopup";  // template path
    Ref<WeaponsManager> WeaponMngr;
    // Unset until a kind is chosen.
    std::optional<WeaponUpgrade> SelectedUpgrade;
    Ref<CoinManager> CoinMngr;

    // Once before the first frame (the panel may start hidden, then at its first showing):
    // the managers, then the kind buttons. Each operation also finds the managers if they
    // are still missing, since the panel can be used in the frame it is first shown.
    void Start() override;

    // Also run by the weapons screen each time it shows the panel.
    void CheckAvailableUpdates();
    // A kind without a next level offers nothing, with a log line.
    void ShowUpgradeInfo(int kind);
    void BuyUpgrade();

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    void FindManagers();
    const Weapon* Equipped() const;
    Ref<Button>& ButtonOf(Enums::Upgrade kind);
    std::string SelectedText() const;
};

}  // namespace longshot
