#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class Button;
class CoinManager;
class DiamondManager;
class FieldTable;
class GameObject;
class OperationTable;
class Text;
class WeaponsManager;
class WeaponsScreenController;
struct Weapon;

// The weapon list of the weapons screen: inspecting a weapon shows it and its stats; an owned
// one can be equipped, one not owned bought with coins or with diamonds.
class WeaponListController : public Component {
  public:
    static constexpr std::string_view kTypeName = "WeaponListController";

    Ref<GameObject> btnBuy;  // the coin and diamond buttons
    Ref<Text> txtBtnCash;
    Ref<Text> txtBtnDiamond;
    Ref<Button> SelectBtn;
    Ref<WeaponsScreenController> WeaponScrnCtrl;
    Ref<WeaponsManager> WeaponsMngr;
    Ref<CoinManager> CoinMngr;
    Ref<DiamondManager> DiamondMngr;
    // The weapon inspected; points into the catalogue, which never resizes. Null until one is.
    Weapon* selected = nullptr;
    std::string StorePopup = "Popups/StorePopup";  // template path
    Ref<GameObject> mainScripts;

    // Once before the first frame: the host and its managers.
    void Start() override;

    void WeaponSelected(const std::string& name);
    void BuySelectedWeaponWithCash();
    void BuyWithDiamonds();
    void ChangeWeapon();

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    void FindManagers();
    // Pays `price` from the manager's balance when it is enough, else opens the store.
    template <typename Manager, typename Read, typename Write>
    bool Pay(Manager* manager, Read read, Write write, int price);
    void Bought();
    void OpenStore();
    std::string SelectedName() const;
    static void Show(GameObject* object, bool shown);
};

}  // namespace longshot
