/*
 * Shows a weapon's stats as bars and labels, and previews what an upgrade would change.
 * UpdateWeaponData picks the weapon by name and keeps it in ShownWeapon; ResetWeaponData draws its
 * plain stats; ShowUpgradeInfo resets first and then lays the preview on top. The widgets are
 * handled as groups numbered 0 to 5, and GroupAt, StatOf and AmountOf must agree on that
 * numbering. Reload is the exception throughout: it is a fractional number of seconds, and an
 * upgrade improves it by lowering it.
 */
#include "menus/WeaponStatHudController.h"

#include <sstream>

#include "content/Weapon.h"
#include "content/WeaponUpgrade.h"
#include "content/WeaponsManager.h"
#include "mission/HostManager.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace longshot {

// One stat's bar with its overlay and labels; the unit follows an integer value.
struct WeaponStatHudController::Group {
    // The stat name is used to name the missing slider in the log.
    const char* stat;
    const char* unit;
    // References to the controller's own members: copying a Group copies no widget reference, and
    // assigning to one of these changes the controller. A Group must therefore not outlive it.
    Ref<Slider>& bar;
    Ref<RectTransform>& overlay;
    Ref<Text>& value;
    Ref<Text>& upgrade;
};

namespace {

constexpr int kGroups = 6;
// The last group. Those below it hold integer stats, so a loop that stops here covers exactly what
// StatOf and AmountOf can answer.
constexpr int kReload = 5;

void SetText(const Ref<Text>& label, std::string text) {
    if (label) {
        label->SetText(std::move(text));
    }
}

// Index 4 falls to the default. Reload must not be asked for here, since it would come back as the
// clip size.
int StatOf(const Weapon& weapon, int index) {
    switch (index) {
        case 0:
            return weapon.Damage();
        case 1:
            return weapon.Range();
        case 2:
            return weapon.Stability();
        case 3:
            return weapon.MaxZoom();
        default:
            return weapon.ClipSize();
    }
}

// The upgrade's change to the stat that StatOf gives for the same index.
int AmountOf(const WeaponUpgrade& upgrade, int index) {
    switch (index) {
        case 0:
            return upgrade.Damage;
        case 1:
            return upgrade.Range;
        case 2:
            return upgrade.Stability;
        case 3:
            return upgrade.MaxZoom;
        default:
            return upgrade.ClipSize;
    }
}

}  // namespace

// Builds the group afresh on each call, which is cheap because it only binds references. Any index
// outside 0 to 4 yields the reload group.
WeaponStatHudController::Group WeaponStatHudController::GroupAt(int index) {
    switch (index) {
        case 0:
            return {"Damage", "", DamageSlider, DamageUpgrade, DamageText, DamageUpgradeText};
        case 1:
            return {"Range", "ft", RangeSlider, RangeUpgrade, RangeText, RangeUpgradeText};
        case 2:
            return {"Stability",      "%",           StabilitySlider,
                    StabilityUpgrade, StabilityText, StabilityUpgradeText};
        case 3:
            return {"MaxZoom", "x", MaxZoomSlider, MaxZoomUpgrade, MaxZoomText, MaxZoomUpgradeText};
        case 4:
            return {"ClipSize",      "",           ClipSizeSlider,
                    ClipSizeUpgrade, ClipSizeText, ClipSizeUpgradeText};
        default:
            return {"Reload", "s", ReloadSlider, ReloadUpgrade, ReloadText, ReloadUpgradeText};
    }
}

void WeaponStatHudController::Start() {
    WeaponMngr = HostManager<WeaponsManager>(engine());
    // The parts are found even when no weapon is equipped, so a later UpdateWeaponData has widgets
    // to write to.
    for (int i = 0; i < kGroups; ++i) {
        FindGroupParts(GroupAt(i));
    }
    if (!WeaponMngr || WeaponMngr->SelectedWeapon() == nullptr) {
        log().Warning("WeaponStatHudController: no equipped weapon; the stat panel stays empty");
        return;
    }
    UpdateWeaponData(WeaponMngr->SelectedWeapon()->Name);
}

// A part that is not where it belongs keeps what the scene gave it, so a panel without its
// overlays still shows its bars.
void WeaponStatHudController::FindGroupParts(Group group) {
    if (!group.bar) {
        log().Warning(std::string("WeaponStatHudController: no ") + group.stat + "Slider");
        return;
    }
    GameObject& bar = group.bar->gameObject();
    auto* overlay = bar.FindChild("Fill Area/Upgrade");
    if (auto* rect = overlay != nullptr ? overlay->GetComponent<RectTransform>() : nullptr) {
        group.overlay = RefTo(*rect);
    }
    // The two labels are looked up from the bar's parent, while the overlay is looked up from the
    // bar itself. A bar without a parent finds no labels.
    GameObject* holder = bar.parent();
    auto textAt = [holder](const char* name) -> Text* {
        GameObject* found = holder != nullptr ? holder->FindChild(name) : nullptr;
        return found != nullptr ? found->GetComponent<Text>() : nullptr;
    };
    if (Text* value = textAt("Value")) {
        group.value = RefTo(*value);
    }
    if (Text* upgrade = textAt("UpgradeValue")) {
        group.upgrade = RefTo(*upgrade);
    }
    // Tests the references rather than this search, so a part already assigned in the scene raises
    // no warning.
    if (!group.overlay || !group.value || !group.upgrade) {
        log().Warning("WeaponStatHudController: " + bar.name() +
                      " lacks \"Fill Area/Upgrade\", \"Value\" or \"UpgradeValue\"");
    }
}

void WeaponStatHudController::UpdateWeaponData(const std::string& name) {
    const Weapon* weapon = WeaponMngr ? WeaponMngr->GetWeaponWithName(name) : nullptr;
    // An unknown name leaves the panel on the weapon it showed before.
    if (weapon == nullptr) {
        log().Warning("WeaponStatHudController: no weapon named \"" + name + "\" to show");
        return;
    }
    ShownWeapon = weapon;
    SetText(Name, weapon->Name);
    ResetWeaponData();
}

// Redraws from the weapon's present values, so it serves both to remove a preview and to pick up a
// purchased upgrade. Before any weapon has been shown it does nothing.
void WeaponStatHudController::ResetWeaponData() {
    if (ShownWeapon == nullptr) {
        return;
    }
    for (int i = 0; i < kGroups; ++i) {
        Group group = GroupAt(i);
        const bool reload = i == kReload;
        // The condition keeps StatOf from being called with the reload index.
        const float value =
            reload ? ShownWeapon->ReloadTime() : static_cast<float>(StatOf(*ShownWeapon, i));
        if (group.bar) {
            group.bar->SetValueWithoutNotify(value);
        }
        SetText(
            group.value,
            (reload ? FormatSeconds(value) : std::to_string(StatOf(*ShownWeapon, i))) + group.unit);
        // An empty label and an overlay of zero width take away the previous preview.
        SetText(group.upgrade, "");
        SetOverlay(group.overlay, 0);
    }
}

void WeaponStatHudController::ShowUpgradeInfo(const WeaponUpgrade& upgrade) {
    // The reset must come first: it puts the reload bar back to the weapon's real time, which
    // CalculateUpgradeSize reads as the starting point. Without it, a second preview would start
    // from the first one's shortened bar.
    ResetWeaponData();
    if (ShownWeapon == nullptr) {
        return;
    }
    for (int i = 0; i < kReload; ++i) {
        Group group = GroupAt(i);
        const int amount = AmountOf(upgrade, i);
        // The overlay spans from the start of the bar to the new total, not just the gain. A stat
        // of 40 with an upgrade of 10 on a bar with maximum 100 gives half of kOverlayWidth.
        const float reached = static_cast<float>(StatOf(*ShownWeapon, i) + amount);
        if (group.bar) {
            SetOverlay(group.overlay, LengthOf(*group.bar.get(), reached));
        }
        // Only gains are labelled: 5 on the range shows "+5ft", while 0 or less leaves the label
        // empty.
        SetText(group.upgrade, amount >= 1 ? "+" + std::to_string(amount) + group.unit : "");
    }
    Group reload = GroupAt(kReload);
    if (reload.bar) {
        SetOverlay(reload.overlay,
                   CalculateUpgradeSize(*reload.bar.get(),
                                        ShownWeapon->ReloadTime() + upgrade.ReloadTime, false));
    }
    // The sign is written by hand and the amount negated, so a change of -0.5 reads "-0.5s". An
    // upgrade that does not shorten the reload gets no label.
    SetText(reload.upgrade,
            upgrade.ReloadTime < 0 ? "-" + FormatSeconds(-upgrade.ReloadTime) + "s" : "");
}

// For a stat that falls, the roles swap: the bar itself drops to the new value and the overlay
// marks the old one. Going from 3 to 2 seconds on a bar with maximum 5 sets the bar to 2 and
// returns 0.6 of kOverlayWidth. The bar is changed as a side effect until the next
// ResetWeaponData.
float WeaponStatHudController::CalculateUpgradeSize(Slider& bar, float newValue,
                                                    bool positive) const {
    if (positive) {
        return LengthOf(bar, newValue);
    }
    // Read before the bar is overwritten, or the old length would be lost.
    const float taken = bar.value();
    bar.SetValueWithoutNotify(newValue);
    return LengthOf(bar, taken);
}

// A bar whose maximum is not above 0 has no length to share out.
float WeaponStatHudController::LengthOf(const Slider& bar, float value) {
    const float maximum = bar.maxValue();
    // A plain share of the maximum; the bar's minimum plays no part, and a value above the maximum
    // gives a length beyond kOverlayWidth.
    return maximum > 0 ? value / maximum * kOverlayWidth : 0;
}

void WeaponStatHudController::SetOverlay(const Ref<RectTransform>& overlay, float width) {
    if (overlay) {
        overlay->sizeDelta = {width, kOverlayHeight};
    }
}

// Seven significant digits in the stream's default notation, which drops trailing zeros: 2.5 gives
// "2.5" and 3 gives "3", where std::to_string would give "2.500000".
std::string WeaponStatHudController::FormatSeconds(float seconds) {
    std::ostringstream text;
    text.precision(7);
    text << seconds;
    return text.str();
}

std::string WeaponStatHudController::ShownWeaponName() const {
    return ShownWeapon != nullptr ? ShownWeapon->Name : std::string{};
}

// ShownWeapon is a pointer, so it is exposed read-only by its name, empty while there is none.
const FieldTable& WeaponStatHudController::Fields() {
    using C = WeaponStatHudController;
    static constexpr Field fields[] = {
        MakeField<&C::DamageSlider>("DamageSlider"),
        MakeField<&C::RangeSlider>("RangeSlider"),
        MakeField<&C::StabilitySlider>("StabilitySlider"),
        MakeField<&C::MaxZoomSlider>("MaxZoomSlider"),
        MakeField<&C::ClipSizeSlider>("ClipSizeSlider"),
        MakeField<&C::ReloadSlider>("ReloadSlider"),
        MakeField<&C::DamageUpgrade>("DamageUpgrade"),
        MakeField<&C::RangeUpgrade>("RangeUpgrade"),
        MakeField<&C::StabilityUpgrade>("StabilityUpgrade"),
        MakeField<&C::MaxZoomUpgrade>("MaxZoomUpgrade"),
        MakeField<&C::ClipSizeUpgrade>("ClipSizeUpgrade"),
        MakeField<&C::ReloadUpgrade>("ReloadUpgrade"),
        MakeField<&C::DamageText>("DamageText"),
        MakeField<&C::RangeText>("RangeText"),
        MakeField<&C::StabilityText>("StabilityText"),
        MakeField<&C::MaxZoomText>("MaxZoomText"),
        MakeField<&C::ClipSizeText>("ClipSizeText"),
        MakeField<&C::ReloadText>("ReloadText"),
        MakeField<&C::DamageUpgradeText>("DamageUpgradeText"),
        MakeField<&C::RangeUpgradeText>("RangeUpgradeText"),
        MakeField<&C::StabilityUpgradeText>("StabilityUpgradeText"),
        MakeField<&C::MaxZoomUpgradeText>("MaxZoomUpgradeText"),
        MakeField<&C::ClipSizeUpgradeText>("ClipSizeUpgradeText"),
        MakeField<&C::ReloadUpgradeText>("ReloadUpgradeText"),
        MakeField<&C::Name>("Name"),
        MakeField<&C::WeaponMngr>("WeaponMngr"),
        MakeReadOnly<&C::ShownWeaponName>("ShownWeapon"),
    };
    static const FieldTable table{fields};
    return table;
}

// ShowUpgradeInfo is not listed, as it takes a whole WeaponUpgrade; the upgrade panel calls it
// directly.
const OperationTable& WeaponStatHudController::Operations() {
    using C = WeaponStatHudController;
    static constexpr Operation operations[] = {
        MakeOperation<&C::UpdateWeaponData>("UpdateWeaponData"),
        MakeOperation<&C::ResetWeaponData>("ResetWeaponData"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
