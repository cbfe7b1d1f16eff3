/*
 * Handles inspecting, buying and equipping weapons from the list. WeaponSelected comes first: it
 * sets selected and decides whether the buy or the select button shows, and the buy and equip
 * operations then act on that weapon. Both ways of buying go through Pay, which checks and lowers
 * the balance, and then Bought, which records the weapon as purchased. Each button press is logged
 * before anything is checked.
 */
#include "menus/WeaponListController.h"

#include "ads/AdmobManager.h"
#include "content/Weapon.h"
#include "content/WeaponsManager.h"
#include "economy/CoinManager.h"
#include "economy/DiamondManager.h"
#include "menus/MenuActions.h"
#include "menus/WeaponsScreenController.h"
#include "mission/GlobalValue.h"
#include "mission/HostManager.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectTemplates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace longshot {

namespace {}  // namespace

void WeaponListController::Start() {
    FindManagers();
}

// The host is searched for only while mainScripts is empty, but the three managers are looked up
// anew on each call, replacing what the references held.
void WeaponListController::FindManagers() {
    if (!mainScripts) {
        if (GameObject* host = engine().FindWithTag("MainScripts")) {
            mainScripts = host->ref();
        }
    }
    GameObject* host = mainScripts ? mainScripts.get() : nullptr;
    WeaponsMngr = ManagerOn<WeaponsManager>(host);
    CoinMngr = ManagerOn<CoinManager>(host);
    DiamondMngr = ManagerOn<DiamondManager>(host);
}

// Shows one weapon and chooses its button: select for an owned weapon that is not equipped, buy
// for one not owned, neither for the equipped one.
void WeaponListController::WeaponSelected(const std::string& name) {
    LogMenuEvent(*this, "Selected_" + name + "_Weapon_Button_WeaponScreen");
    if (!WeaponsMngr) {
        FindManagers();
    }
    // Assigned even when the lookup fails, so an unknown name clears the earlier inspection and a
    // later buy or equip finds nothing to act on.
    selected = WeaponsMngr ? WeaponsMngr->GetWeaponWithName(name) : nullptr;
    // The button is tested before its object is taken, since an empty reference has no object to
    // ask.
    GameObject* select = SelectBtn ? &SelectBtn->gameObject() : nullptr;
    if (selected == nullptr) {
        log().Warning("WeaponListController: no weapon named \"" + name + "\"");
        Show(btnBuy.get(), false);
        Show(select, false);
        return;
    }
    if (WeaponScrnCtrl) {
        WeaponScrnCtrl->UpdateWeaponObj(name);
    }
    if (selected->Purchased) {
        // WeaponsMngr needs no test here: selected can only be non-null if the manager was there
        // to return it.
        const Weapon* equipped = WeaponsMngr->SelectedWeapon();
        Show(btnBuy.get(), false);
        // Compared by name. With nothing equipped, any owned weapon can be selected.
        Show(select, equipped == nullptr || equipped->Name != selected->Name);
        // Inspecting an owned weapon is enough to store its ID in the prefs; this does not wait
        // for ChangeWeapon.
        GlobalValue::SetPlayerIndex(engine().prefs(), selected->ID);
        return;
    }
    // Prices are written before the buy buttons are shown, so they do not appear with the previous
    // weapon's figures.
    if (txtBtnCash) {
        txtBtnCash->SetText(std::to_string(selected->PriceCash));
    }
    if (txtBtnDiamond) {
        txtBtnDiamond->SetText(std::to_string(selected->PriceDiamond));
    }
    Show(btnBuy.get(), true);
    Show(select, false);
}

// The getter and setter are passed as member pointers, so coins and diamonds share one rule. With
// a balance of 1200 and a price of 900, 300 is written back and the result is true; with 800
// nothing is taken, the store opens and the result is false.
template <typename Manager, typename Read, typename Write>
bool WeaponListController::Pay(Manager* manager, Read read, Write write, int price) {
    if (selected == nullptr || manager == nullptr) {
        log().Warning("WeaponListController: no weapon inspected, or no balance to pay from");
        return false;
    }
    const int balance = (manager->*read)();
    if (balance < price) {
        OpenStore();
        return false;
    }
    (manager->*write)(balance - price);
    return true;
}

void WeaponListController::BuySelectedWeaponWithCash() {
    LogMenuEvent(*this, "Buy_Selected_Weapon_With_Cash_Button_WeaponScreen");
    // The price argument is evaluated before Pay can test selected, hence the 0 when no weapon is
    // inspected; Pay then refuses before using it.
    if (Pay(CoinMngr.get(), &CoinManager::Coin, &CoinManager::SetCoin,
            selected != nullptr ? selected->PriceCash : 0)) {
        Bought();
    }
}

void WeaponListController::BuyWithDiamonds() {
    LogMenuEvent(*this, "Buy_Selected_Weapon_With_Diamond_Button_WeaponScreen");
    if (Pay(DiamondMngr.get(), &DiamondManager::Diamond, &DiamondManager::SetDiamond,
            selected != nullptr ? selected->PriceDiamond : 0)) {
        Bought();
    }
}

// Called only after Pay returned true, which guarantees that selected is not null.
void WeaponListController::Bought() {
    if (WeaponsMngr && !WeaponsMngr->WeaponPurchased(selected->Name).ok()) {
        log().Warning("WeaponListController: " + selected->Name + " could not be bought");
    }
    Show(btnBuy.get(), false);
}

// Equips the inspected weapon. It needs an earlier WeaponSelected that found its weapon, otherwise
// it only logs.
void WeaponListController::ChangeWeapon() {
    LogMenuEvent(*this, "Change_Weapon_Button_WeaponScreen");
    if (selected == nullptr || !WeaponsMngr) {
        log().Warning("WeaponListController: no weapon inspected to equip");
        return;
    }
    if (!WeaponsMngr->SelectWeapon(selected->Name).ok()) {
        log().Warning("WeaponListController: " + selected->Name + " could not be equipped");
    }
    Show(SelectBtn ? &SelectBtn->gameObject() : nullptr, false);
}

void WeaponListController::OpenStore() {
    if (!engine().templates().Instantiate(StorePopup)) {
        log().Warning("WeaponListController: no popup \"" + StorePopup + "\"");
    }
}

std::string WeaponListController::SelectedName() const {
    return selected != nullptr ? selected->Name : std::string{};
}

// Null is accepted, so callers can pass a widget the scene does not have.
void WeaponListController::Show(GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

// The raw pointer selected is exposed only as a name, read-only, and is empty while no weapon is
// inspected.
const FieldTable& WeaponListController::Fields() {
    using C = WeaponListController;
    static constexpr Field fields[] = {
        MakeField<&C::btnBuy>("btnBuy"),
        MakeField<&C::txtBtnCash>("txtBtnCash"),
        MakeField<&C::txtBtnDiamond>("txtBtnDiamond"),
        MakeField<&C::SelectBtn>("SelectBtn"),
        MakeField<&C::WeaponScrnCtrl>("WeaponScrnCtrl"),
        MakeField<&C::WeaponsMngr>("WeaponsMngr"),
        MakeField<&C::CoinMngr>("CoinMngr"),
        MakeField<&C::DiamondMngr>("DiamondMngr"),
        MakeReadOnly<&C::SelectedName>("selected"),
        MakeField<&C::StorePopup>("StorePopup"),
        MakeField<&C::mainScripts>("mainScripts"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& WeaponListController::Operations() {
    using C = WeaponListController;
    static constexpr Operation operations[] = {
        MakeOperation<&C::WeaponSelected>("WeaponSelected"),
        MakeOperation<&C::BuySelectedWeaponWithCash>("BuySelectedWeaponWithCash"),
        MakeOperation<&C::BuyWithDiamonds>("BuyWithDiamonds"),
        MakeOperation<&C::ChangeWeapon>("ChangeWeapon"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
