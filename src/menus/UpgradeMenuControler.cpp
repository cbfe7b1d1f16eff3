/*
 * Offers and sells the next upgrade level of the equipped weapon. CheckAvailableUpdates enables
 * the kind buttons, ShowUpgradeInfo copies the chosen kind's next row into SelectedUpgrade and
 * shows its price, and BuyUpgrade pays for that copy. All three look the weapon up through
 * WeaponMngr or act on it there, so a change of equipped weapon needs CheckAvailableUpdates to run
 * again before the buttons match it.
 */
#include "menus/UpgradeMenuControler.h"

#include "content/Weapon.h"
#include "content/WeaponsManager.h"
#include "economy/CoinManager.h"
#include "menus/WeaponStatHudController.h"
#include "menus/WeaponsScreenController.h"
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

namespace {

// The kinds that have a button here; CheckAvailableUpdates walks this list, so a new kind needs an
// entry here and a case in ButtonOf.
constexpr Enums::Upgrade kKinds[] = {Enums::Upgrade::Muzzle, Enums::Upgrade::Ammo,
                                     Enums::Upgrade::Grip,   Enums::Upgrade::Scope,
                                     Enums::Upgrade::Body,   Enums::Upgrade::Clip};

// The row a weapon offers next for a kind, or null when its last level is bought.
const WeaponUpgrade* NextRow(const Weapon& weapon, Enums::Upgrade kind) {
    // A weapon without a table for the kind offers no upgrades of that kind.
    const auto table = weapon.WeaponUpgrades.find(kind);
    if (table == weapon.WeaponUpgrades.end()) {
        return nullptr;
    }
    const auto bought = weapon.UpgradeLevels.find(kind);
    // Levels count from 1, and a kind with no entry counts as level 0. With 2 bought, row 3 is
    // looked up; if the table ends at 2, the result is null. The pointer returned leads into the
    // weapon's own table.
    const int next = (bought != weapon.UpgradeLevels.end() ? bought->second : 0) + 1;
    const auto row = table->second.find(next);
    return row != table->second.end() ? &row->second : nullptr;
}

}  // namespace

void UpgradeMenuControler::Start() {
    FindManagers();
    CheckAvailableUpdates();
}

// References already set are kept, so repeated calls cost little and only fill what is missing.
void UpgradeMenuControler::FindManagers() {
    if (!WeaponMngr) {
        WeaponMngr = HostManager<WeaponsManager>(engine());
    }
    if (!CoinMngr) {
        CoinMngr = HostManager<CoinManager>(engine());
    }
}

const Weapon* UpgradeMenuControler::Equipped() const {
    return WeaponMngr ? WeaponMngr->SelectedWeapon() : nullptr;
}

// Returns the member itself, which may be an empty reference, so callers test it before use. Clip
// is served by the default case, as is a value without a case of its own.
Ref<Button>& UpgradeMenuControler::ButtonOf(Enums::Upgrade kind) {
    switch (kind) {
        case Enums::Upgrade::Muzzle:
            return MuzzleBtn;
        case Enums::Upgrade::Ammo:
            return AmmoBtn;
        case Enums::Upgrade::Body:
            return BodyBtn;
        case Enums::Upgrade::Grip:
            return GripBtn;
        case Enums::Upgrade::Scope:
            return ScopeBtn;
        default:
            return ClipBtn;
    }
}

// Without an equipped weapon nothing can be bought, so every kind is off.
void UpgradeMenuControler::CheckAvailableUpdates() {
    FindManagers();
    const Weapon* weapon = Equipped();
    for (Enums::Upgrade kind : kKinds) {
        if (Ref<Button>& button = ButtonOf(kind)) {
            // The null test comes first because NextRow needs a real weapon.
            button->SetInteractable(weapon != nullptr && NextRow(*weapon, kind) != nullptr);
        }
    }
}

// The kind arrives as a plain number, so one that NameOf has no name for is turned away before the
// tables are searched. On success the stat panel previews the row, the buy button appears with the
// price and the camera is told which part to face.
void UpgradeMenuControler::ShowUpgradeInfo(int kind) {
    FindManagers();
    const Weapon* weapon = Equipped();
    const auto upgrade = static_cast<Enums::Upgrade>(kind);
    const WeaponUpgrade* row =
        weapon != nullptr && !NameOf(upgrade).empty() ? NextRow(*weapon, upgrade) : nullptr;
    if (row == nullptr) {
        log().Warning("UpgradeMenuControler: no next level of upgrade kind " +
                      std::to_string(kind) + " to offer");
        return;
    }
    // A copy, so the purchase does not depend on a pointer into the weapon's table.
    SelectedUpgrade = *row;
    if (StatController) {
        StatController->ShowUpgradeInfo(*row);
    }
    if (BuyBtn) {
        // A buy button without a "Text" child, or whose child has no Text component, still
        // appears, only without an updated price.
        if (GameObject* text = BuyBtn->gameObject().FindChild("Text")) {
            if (auto* label = text->GetComponent<Text>()) {
                label->SetText(std::to_string(row->Price));
            }
        }
        BuyBtn->gameObject().SetActive(true);
    }
    if (WeaponScreenController) {
        WeaponScreenController->SetCameraTarget(kind);
    }
}

void UpgradeMenuControler::BuyUpgrade() {
    FindManagers();
    if (!SelectedUpgrade || !CoinMngr || !WeaponMngr) {
        log().Warning("UpgradeMenuControler: nothing chosen to buy, or no managers");
        return;
    }
    // A balance equal to the price is enough: 500 coins buy a 500 coin level and leave 0. With 499
    // the store opens instead, and the choice is kept for another try.
    if (CoinMngr->Coin() < SelectedUpgrade->Price) {
        if (!engine().templates().Instantiate(StorePopup)) {
            log().Warning("UpgradeMenuControler: no popup \"" + StorePopup + "\"");
        }
        return;
    }
    CoinMngr->SetCoin(CoinMngr->Coin() - SelectedUpgrade->Price);
    WeaponMngr->UpgradePurchased(*SelectedUpgrade);
    // The stats and kind buttons are redrawn only after the purchase has been passed to the
    // manager, so they read the weapon as it stands afterwards. The reset also clears the preview
    // left by ShowUpgradeInfo.
    if (StatController) {
        StatController->ResetWeaponData();
    }
    CheckAvailableUpdates();
    if (BuyBtn) {
        BuyBtn->gameObject().SetActive(false);
    }
}

// Kind name and level separated by a space, or empty while nothing is chosen.
std::string UpgradeMenuControler::SelectedText() const {
    if (!SelectedUpgrade) {
        return {};
    }
    return std::string(NameOf(SelectedUpgrade->Type)) + " " +
           std::to_string(SelectedUpgrade->Level);
}

// SelectedUpgrade is exposed read-only, as the text from SelectedText, while the other entries map
// straight to members.
const FieldTable& UpgradeMenuControler::Fields() {
    using C = UpgradeMenuControler;
    static constexpr Field fields[] = {
        MakeField<&C::MuzzleBtn>("MuzzleBtn"),
        MakeField<&C::AmmoBtn>("AmmoBtn"),
        MakeField<&C::GripBtn>("GripBtn"),
        MakeField<&C::ScopeBtn>("ScopeBtn"),
        MakeField<&C::BodyBtn>("BodyBtn"),
        MakeField<&C::ClipBtn>("ClipBtn"),
        MakeField<&C::BuyBtn>("BuyBtn"),
        MakeField<&C::StatController>("StatController"),
        MakeField<&C::WeaponScreenController>("WeaponScreenController"),
        MakeField<&C::StorePopup>("StorePopup"),
        MakeField<&C::WeaponMngr>("WeaponMngr"),
        MakeReadOnly<&C::SelectedText>("SelectedUpgrade"),
        MakeField<&C::CoinMngr>("CoinMngr"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& UpgradeMenuControler::Operations() {
    using C = UpgradeMenuControler;
    static constexpr Operation operations[] = {
        MakeOperation<&C::CheckAvailableUpdates>("CheckAvailableUpdates"),
        MakeOperation<&C::ShowUpgradeInfo>("ShowUpgradeInfo"),
        MakeOperation<&C::BuyUpgrade>("BuyUpgrade"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
