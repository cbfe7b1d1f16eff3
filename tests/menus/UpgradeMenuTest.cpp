/*
 * Checks the weapon screen's upgrade menu from choosing a kind to paying for it. Choosing a kind
 * previews its next level on the stat panel and offers a price; buying spends the coins, raises
 * the weapon's level and clears the preview; going back resets the panel and the camera. The
 * fixture opens the menu in its constructor, so each test begins there. Tests press buttons by
 * name and read labels, bars, coins and levels afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/WeaponsManager.h"
#include "core/ScreenManager.h"
#include "economy/CoinManager.h"
#include "menus/UpgradeMenuControler.h"
#include "menus/WeaponScreenFixture.h"
#include "menus/WeaponStatHudController.h"
#include "menus/WeaponsScreenController.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace longshot::testing {
namespace {

constexpr const char* kKindButtons[] = {"MuzzleBtn", "AmmoBtn",  "BodyBtn",
                                        "GripBtn",   "ScopeBtn", "ClipBtn"};
constexpr const char* kStats[] = {"Damage", "Range", "Stability", "MaxZoom", "ClipSize", "Reload"};

class UpgradeMenuTest : public WeaponScreenFixture {
  protected:
    UpgradeMenuTest() { Press("UpgradeBtn"); }

    // The overlay is the second bar drawn in a stat's slider, and its width is 0 while no upgrade
    // is previewed.
    float OverlayWidth(const std::string& stat) const {
        return Object(stat + "Slider")
            .FindChild("Fill Area/Upgrade")
            ->GetComponent<RectTransform>()
            ->sizeDelta.x;
    }
    // The length the stat's bar gives `value`.
    float LengthAt(const std::string& stat, float value) const {
        // A full bar is 190 long, so a value at half of the slider's maximum gives 95.
        return value / SliderNamed(stat + "Slider").maxValue() * 190;
    }
    std::string UpgradeLabel(const std::string& stat) const {
        return TextOf(stat + "Stat/UpgradeValue");
    }
    std::string ValueLabel(const std::string& stat) const { return TextOf(stat + "Stat/Value"); }
    int Level(Enums::Upgrade kind) const {
        // The lookup throws if the weapon has no entry for the kind, so a missing entry cannot
        // pass for level 0.
        return weapons().SelectedWeapon()->UpgradeLevels.at(kind);
    }
};

TEST_F(UpgradeMenuTest, OpensWithEveryKindThatHasANextLevel) {
    EXPECT_TRUE(Logged("Weapons_Upgrades_Button_WeaponScreen"));
    EXPECT_EQ(screens().ActiveScreen, Enums::Screen::WeaponUpgrade);
    EXPECT_TRUE(Shown("UpgradeMenuPanel"));
    EXPECT_FALSE(Shown("BottomMenuPanel"));
    EXPECT_FALSE(Shown("BuyBtn"));
    for (const char* name : kKindButtons) {
        EXPECT_TRUE(ButtonNamed(name).interactable()) << name;
    }
}

TEST_F(UpgradeMenuTest, TheStatPanelShowsTheCurrentStatsWithUnits) {
    const std::pair<const char*, const char*> expected[] = {
        {"Damage", "100"}, {"Range", "1000ft"}, {"Stability", "30%"},
        {"MaxZoom", "4x"}, {"ClipSize", "5"},   {"Reload", "3.5s"}};
    for (const auto& [stat, text] : expected) {
        SCOPED_TRACE(stat);
        EXPECT_EQ(ValueLabel(stat), text);
        EXPECT_EQ(UpgradeLabel(stat), "");
        EXPECT_EQ(OverlayWidth(stat), 0);
    }
    EXPECT_FLOAT_EQ(SliderNamed("DamageSlider").value(), 100);
    EXPECT_FLOAT_EQ(SliderNamed("ReloadSlider").value(), 3.5f);
}

TEST_F(UpgradeMenuTest, AReloadReductionShowsTheShorterBarInFrontOfTheOldLength) {
    Press("MuzzleBtn");
    EXPECT_EQ(ValueLabel("Reload"), "3.5s");
    EXPECT_EQ(UpgradeLabel("Reload"), "-0.3s");
    // The preview splits the two lengths: the slider drops to 3.5 - 0.3 = 3.2, while the overlay
    // keeps the length of the old 3.5.
    EXPECT_NEAR(SliderNamed("ReloadSlider").value(), 3.2f, 1e-5);
    EXPECT_NEAR(OverlayWidth("Reload"), LengthAt("Reload", 3.5f), 1e-3);
    // The same row adds 10 damage and no range.
    EXPECT_EQ(UpgradeLabel("Damage"), "+10");
    // A growing stat works the other way round, with the overlay reaching the new value of 100 +
    // 10 = 110.
    EXPECT_NEAR(OverlayWidth("Damage"), LengthAt("Damage", 110), 1e-3);
    EXPECT_EQ(UpgradeLabel("Range"), "");
    // With nothing added the label stays empty, but the overlay is still laid out at the current
    // value of 1000.
    EXPECT_NEAR(OverlayWidth("Range"), LengthAt("Range", 1000), 1e-3);
    EXPECT_TRUE(Shown("BuyBtn"));
    EXPECT_EQ(TextOf("BuyBtn/Text"), "100");
    EXPECT_TRUE(screen().IsThereCameraTarget);
}

TEST_F(UpgradeMenuTest, EachKindLabelsOnlyWhatItsRowAdds) {
    struct Case {
        const char* button;
        const char* stat;  // the one integer stat with a label; none for Ammo
        const char* label;
        const char* reload;
    };
    // Only a reduction of the reload time is labelled: Ammo's row lengthens it, the others
    // leave it as it is.
    const Case cases[] = {
        {"AmmoBtn", nullptr, "", ""},         {"BodyBtn", "Range", "+100ft", ""},
        {"GripBtn", "Stability", "+10%", ""}, {"ScopeBtn", "MaxZoom", "+2x", ""},
        {"ClipBtn", "ClipSize", "+1", ""},    {"MuzzleBtn", "Damage", "+10", "-0.3s"},
        {"AmmoBtn", nullptr, "", ""},
    };
    // The cases share one open menu on purpose. Ammo comes again after Muzzle, which labels both
    // damage and reload, so labels left over from the earlier choice would show up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each choice starts from the plain stats, so only its own preview shows.
        Press(c.button);
        for (const char* stat : kStats) {
            const bool reload = std::string(stat) == "Reload";
            const bool labelled = c.stat != nullptr && std::string(stat) == c.stat;
            EXPECT_EQ(UpgradeLabel(stat), reload ? c.reload : labelled ? c.label : "") << stat;
        }
    }
    // Ammo was pressed last, and its row lengthens the reload from 3.5 to 3.7. The slider shows
    // this although no label does.
    EXPECT_NEAR(SliderNamed("ReloadSlider").value(), 3.7f, 1e-5);
}

TEST_F(UpgradeMenuTest, BuyingTheLastLevelWithExactlyThePriceDisablesItsKind) {
    // The three levels cost 100, 200 and 300, so the last purchase is made with exactly its price
    // and leaves 0 coins.
    coins().SetCoin(100 + 200 + 300);
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        // The kind is chosen again for each level, because a purchase hides the buy button
        // together with the preview.
        Press("MuzzleBtn");
        EXPECT_EQ(TextOf("BuyBtn/Text"), std::to_string(100 * level));
        Press("BuyBtn");
        EXPECT_EQ(Level(Enums::Upgrade::Muzzle), level);
        EXPECT_FALSE(Shown("BuyBtn"));
        EXPECT_EQ(UpgradeLabel("Damage"), "");
    }
    EXPECT_EQ(coins().Coin(), 0);
    // Three levels of 10 damage and 0.3 s make 100 + 30 = 130 and 3.5 - 0.9 = 2.6.
    EXPECT_EQ(ValueLabel("Damage"), "130");
    EXPECT_EQ(ValueLabel("Reload"), "2.6s");
    EXPECT_FALSE(ButtonNamed("MuzzleBtn").interactable());
    EXPECT_FALSE(ButtonNamed("MuzzleBtn").Click());
    for (const char* name : kKindButtons) {
        if (std::string(name) != "MuzzleBtn") {
            EXPECT_TRUE(ButtonNamed(name).interactable()) << name;
        }
    }
    // The camera stays at the part after a purchase.
    EXPECT_TRUE(screen().IsThereCameraTarget);
}

TEST_F(UpgradeMenuTest, TooFewCoinsOpenTheStoreAndKeepTheOffer) {
    // One coin short of the price of 100, so the purchase has to be refused without touching the
    // balance or the level.
    coins().SetCoin(99);
    Press("ScopeBtn");
    Press("BuyBtn");
    EXPECT_EQ(Popups("StorePopup"), 1);
    EXPECT_EQ(coins().Coin(), 99);
    EXPECT_EQ(Level(Enums::Upgrade::Scope), 0);
    EXPECT_TRUE(Shown("BuyBtn"));
    EXPECT_EQ(UpgradeLabel("MaxZoom"), "+2x");
    coins().SetCoin(100);
    // Scope is not chosen again, so this purchase works just because the refused offer was kept.
    Press("BuyBtn");
    EXPECT_EQ(Level(Enums::Upgrade::Scope), 1);
}

TEST_F(UpgradeMenuTest, BackResetsThePanelHidesTheBuyButtonAndSendsTheCameraHome) {
    Press("GripBtn");
    // These frames let the camera move towards the part, so that it has a way to go back.
    Step(3);
    Press("BackBtn");
    EXPECT_EQ(screens().ActiveScreen, Enums::Screen::Weapon);
    EXPECT_FALSE(Shown("UpgradeMenuPanel"));
    EXPECT_TRUE(Shown("BottomMenuPanel"));
    EXPECT_FALSE(Shown("BuyBtn"));
    EXPECT_EQ(UpgradeLabel("Stability"), "");
    EXPECT_EQ(OverlayWidth("Stability"), 0);
    EXPECT_FALSE(screen().IsThereCameraTarget);
    // The camera travels home over several frames, so its position is checked after seven more and
    // with a small tolerance.
    Step(7);
    EXPECT_NEAR(Object("Camera").transform().position().z, -1000, 1e-2);
}

TEST_F(UpgradeMenuTest, ThePanelLooksAgainAtTheKindsWhenShownAfterAnotherWeaponIsEquipped) {
    // The coins have to cover three Clip levels, the number after which the kind's button goes
    // off.
    coins().SetCoin(600);
    for (int level = 1; level <= 3; ++level) {
        Press("ClipBtn");
        Press("BuyBtn");
    }
    ASSERT_FALSE(ButtonNamed("ClipBtn").interactable());
    Press("BackBtn");
    Press("WeaponsBtn");
    // Another weapon is equipped while the upgrade panel is hidden. Its Clip is not complete, so
    // the button must be on when the panel opens again.
    Press("Weapon1");
    Press("SelectBtn");
    Press("BackBtn");
    Press("UpgradeBtn");
    EXPECT_TRUE(ButtonNamed("ClipBtn").interactable());
    // And back on the weapon whose Clip is complete, the kind is off again.
    Press("BackBtn");
    // This time the weapon is changed through the manager and not through the screen, so the panel
    // has to read the levels when it is shown.
    ASSERT_TRUE(weapons().SelectWeapon("AWM").ok());
    Press("UpgradeBtn");
    EXPECT_FALSE(ButtonNamed("ClipBtn").interactable());
}

}  // namespace
}  // namespace longshot::testing
