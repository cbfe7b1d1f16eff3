#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class FieldTable;
class OperationTable;
class RectTransform;
class Slider;
class Text;
class WeaponsManager;
struct Weapon;
struct WeaponUpgrade;

// The weapons screen's stat panel: six bars with their value labels for the weapon shown and,
// while an upgrade is considered, an overlay and a label per bar with what it would change.
// The overlays and labels are found by name under each bar: the bar's "Fill Area/Upgrade",
// and its parent's "Value" and "UpgradeValue".
class WeaponStatHudController : public Component {
  public:
    static constexpr std::string_view kTypeName = "WeaponStatHudController";
    // The overlay's length at a full bar, and its height, in UI units.
    static constexpr float kOverlayWidth = 190;
    static constexpr float kOverlayHeight = 6;

    Ref<Slider> DamageSlider, RangeSlider, StabilitySlider, MaxZoomSlider, ClipSizeSlider,
        ReloadSlider;
    Ref<RectTransform> DamageUpgrade, RangeUpgrade, StabilityUpgrade, MaxZoomUpgrade,
        ClipSizeUpgrade, ReloadUpgrade;
    Ref<Text> DamageText, RangeText, StabilityText, MaxZoomText, ClipSizeText, ReloadText;
    Ref<Text> DamageUpgradeText, RangeUpgradeText, StabilityUpgradeText, MaxZoomUpgradeText,
        ClipSizeUpgradeText, ReloadUpgradeText;
    Ref<Text> Name;
    Ref<WeaponsManager> WeaponMngr;
    // Points into the catalogue, which never resizes; null until a weapon is shown.
    const Weapon* ShownWeapon = nullptr;

    // Once before the first frame: the catalogue, the overlays and labels by name, then the
    // equipped weapon.
    void Start() override;

    // An unknown name shows nothing new and keeps the panel as it was, with a log line.
    void UpdateWeaponData(const std::string& name);
    void ResetWeaponData();
    void ShowUpgradeInfo(const WeaponUpgrade& upgrade);
    // positive: the new value's length. Otherwise the bar moves to the new value and the
    // length of the value it had is returned.
    float CalculateUpgradeSize(Slider& bar, float newValue, bool positive) const;

    // The reload time as the labels write it: shortest form, at most 7 significant digits.
    static std::string FormatSeconds(float seconds);
    // For tools: the shown weapon's name, empty while none is shown.
    std::string ShownWeaponName() const;

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    struct Group;
    Group GroupAt(int index);
    void FindGroupParts(Group group);
    static void SetOverlay(const Ref<RectTransform>& overlay, float width);
    static float LengthOf(const Slider& bar, float value);
};

}  // namespace longshot
