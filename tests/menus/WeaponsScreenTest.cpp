/*
 * Clicks through the weapon menu and checks what the player would see, together with the state
 * behind it: the equipped weapon, the currencies, the popups opened, the logged events and the
 * scene loads. Most tests press WeaponsBtn to go from the main level to the list, press an entry
 * to inspect a weapon, and use BackBtn to return. Clicks act at once, while turning, camera moves
 * and scene changes need frames, which is why only some presses are followed by Step. A second
 * suite on the same fixture takes content or parts away and checks what still works and what is
 * logged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include <glm/geometric.hpp>

#include "content/WeaponsManager.h"
#include "core/ScreenManager.h"
#include "economy/CoinManager.h"
#include "economy/DiamondManager.h"
#include "menus/WeaponListController.h"
#include "menus/WeaponScreenFixture.h"
#include "menus/WeaponStatHudController.h"
#include "menus/WeaponsScreenController.h"
#include "mission/GlobalValue.h"
#include "platform/input/Input.h"
#include "platform/math/Rotation.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace longshot::testing {
namespace {

using WeaponsScreenTest = WeaponScreenFixture;

// Folds the yaw into a signed angle so that the two directions can be told apart: 350 becomes -10,
// while 180 stays 180.
float TurnOf(const GameObject& model) {
    const float yaw = model.transform().eulerAngles().y;
    return yaw > 180 ? yaw - 360 : yaw;
}

TEST_F(WeaponsScreenTest, StartsOnTheMainLevelWithTheEquippedWeapon) {
    EXPECT_EQ(screens().ActiveScreen, Enums::Screen::Weapon);
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(Preview()->name(), "AWM");
    // These child names are what the camera test looks up to find a part, so each model needs
    // them.
    for (const char* part : {"Muzzle", "Ammo", "Body", "Grip", "Scope", "Clip"}) {
        EXPECT_NE(Preview()->FindChild(part), nullptr) << part;
    }
    EXPECT_EQ(TextOf("StatController/Name"), "AWM");
    EXPECT_TRUE(Shown("BottomMenuPanel"));
    EXPECT_FALSE(Shown("UpgradeMenuPanel"));
    EXPECT_FALSE(Shown("WeaponListPanel"));
}

TEST_F(WeaponsScreenTest, InspectingShowsTheButtonsThatFitOwnership) {
    // The cases share one screen and run in order. The third expects index 1 because Quillon-7 is
    // not owned and so leaves the index that Halden-SR set just before.
    struct Case {
        const char* entry;
        const char* weapon;
        bool buy;
        bool equip;
        int playerIndex;
    };
    // The list's entries follow the packaged catalogue, whose first three names the test
    // catalogue shares.
    const Case cases[] = {
        {"Weapon0", "AWM", false, false, 0},
        {"Weapon1", "Halden-SR", false, true, 1},
        {"Weapon2", "Quillon-7", true, false, 1},
    };
    Press("WeaponsBtn");
    EXPECT_EQ(screens().ActiveScreen, Enums::Screen::WeaponBuy);
    EXPECT_TRUE(Shown("WeaponListPanel"));
    EXPECT_FALSE(Shown("BottomMenuPanel"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        Press(c.entry);
        Step();
        EXPECT_TRUE(Logged(std::string("Selected_") + c.weapon + "_Weapon_Button_WeaponScreen"));
        ASSERT_NE(Preview(), nullptr);
        EXPECT_EQ(Preview()->name(), c.weapon);
        EXPECT_EQ(TextOf("StatController/Name"), c.weapon);
        EXPECT_EQ(Shown("btnBuy"), c.buy);
        EXPECT_EQ(Shown("SelectBtn"), c.equip);
        // Only an owned weapon becomes the level mode's weapon.
        EXPECT_EQ(GlobalValue::PlayerIndex(engine().prefs()), c.playerIndex);
    }
    // The price labels belong to the last weapon inspected, Quillon-7.
    EXPECT_EQ(TextOf("txtBtnCash"), "500");
    EXPECT_EQ(TextOf("txtBtnDiamond"), "40");
    // Looking at weapons equips none of them.
    EXPECT_EQ(weapons().SelectedWeapon()->Name, "AWM");
}

TEST_F(WeaponsScreenTest, AnUnknownEntryShowsNoButtonAndKeepsThePreview) {
    Press("WeaponsBtn");
    // Starting from a weapon that is for sale means the buy button was showing, so the check that
    // it is hidden afterwards tests something.
    Press("Weapon2");
    Step();
    list().WeaponSelected("Nonesuch");
    Step();
    EXPECT_FALSE(Shown("btnBuy"));
    EXPECT_FALSE(Shown("SelectBtn"));
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(Preview()->name(), "Quillon-7");
    EXPECT_TRUE(Logged("Nonesuch"));
}

TEST_F(WeaponsScreenTest, BuyingWithExactlyThePriceLeavesNothingAndEquips) {
    struct Case {
        const char* button;
        const char* event;
        bool withCoins;
    };
    const Case cases[] = {
        {"CashBtn", "Buy_Selected_Weapon_With_Cash_Button_WeaponScreen", true},
        {"DiamondBtn", "Buy_Selected_Weapon_With_Diamond_Button_WeaponScreen", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Both cases run on the same fixture, so the purchase and the equipping done by the first
        // are undone before the second.
        weapons().GetWeaponWithName("Quillon-7")->Purchased = false;
        ASSERT_TRUE(weapons().SelectWeapon("AWM").ok());
        // The currency that should not be spent gets a small odd amount, 7 coins or 3 diamonds, so
        // that touching it by mistake would show.
        coins().SetCoin(c.withCoins ? 500 : 7);
        diamonds().SetDiamond(c.withCoins ? 3 : 40);
        Press("WeaponsBtn");
        Press("Weapon2");
        Press(c.button);
        EXPECT_TRUE(Logged(c.event));
        EXPECT_EQ(coins().Coin(), c.withCoins ? 0 : 7);
        EXPECT_EQ(diamonds().Diamond(), c.withCoins ? 3 : 0);
        EXPECT_TRUE(weapons().GetWeaponWithName("Quillon-7")->Purchased);
        EXPECT_EQ(weapons().SelectedWeapon()->Name, "Quillon-7");
        EXPECT_FALSE(Shown("btnBuy"));
        EXPECT_EQ(Popups("StorePopup"), 0);
        // Buying equips for the sniper missions, not for the level mode.
        EXPECT_EQ(GlobalValue::PlayerIndex(engine().prefs()), 0);
        // Returns to the main level, where the next case's WeaponsBtn press has to start.
        Press("BackBtn");
    }
}

TEST_F(WeaponsScreenTest, TooFewCoinsOrDiamondsOpenTheStoreAndChangeNothing) {
    // One short of each price, 500 and 40, to pin the boundary that the previous test meets
    // exactly.
    coins().SetCoin(499);
    diamonds().SetDiamond(39);
    Press("WeaponsBtn");
    Press("Weapon2");
    Press("CashBtn");
    Press("DiamondBtn");
    // Each refused purchase opens a popup of its own.
    EXPECT_EQ(Popups("StorePopup"), 2);
    EXPECT_EQ(coins().Coin(), 499);
    EXPECT_EQ(diamonds().Diamond(), 39);
    EXPECT_FALSE(weapons().GetWeaponWithName("Quillon-7")->Purchased);
    EXPECT_EQ(weapons().SelectedWeapon()->Name, "AWM");
    EXPECT_TRUE(Shown("btnBuy"));
}

TEST_F(WeaponsScreenTest, BackFromTheListRestoresTheEquippedPreviewAndStats) {
    Press("WeaponsBtn");
    Press("Weapon2");
    Step();
    ASSERT_EQ(Preview()->name(), "Quillon-7");
    Press("BackBtn");
    Step();
    EXPECT_EQ(screens().ActiveScreen, Enums::Screen::Weapon);
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(Preview()->name(), "AWM");
    // The inspected model must be gone, not left in the scene beside the equipped one.
    EXPECT_EQ(engine().FindAllNamed("Quillon-7").size(), 0u);
    EXPECT_EQ(TextOf("StatController/Name"), "AWM");
    EXPECT_EQ(TextOf("DamageStat/Value"), "100");
    EXPECT_TRUE(Shown("BottomMenuPanel"));
    EXPECT_FALSE(Shown("WeaponListPanel"));
    EXPECT_FALSE(Shown("btnBuy"));
    EXPECT_FALSE(Shown("SelectBtn"));
}

// The counterpart of the previous test: Back restores whatever is equipped at that moment, not the
// weapon that was equipped when the list was opened.
TEST_F(WeaponsScreenTest, EquippingAnotherOwnedWeaponKeepsItAfterBack) {
    Press("WeaponsBtn");
    Press("Weapon1");
    Press("SelectBtn");
    EXPECT_TRUE(Logged("Change_Weapon_Button_WeaponScreen"));
    EXPECT_EQ(weapons().SelectedWeapon()->Name, "Halden-SR");
    EXPECT_FALSE(Shown("SelectBtn"));
    Press("BackBtn");
    Step();
    EXPECT_EQ(Preview()->name(), "Halden-SR");
    EXPECT_EQ(TextOf("StatController/Name"), "Halden-SR");
}

TEST_F(WeaponsScreenTest, TheMainLevelsButtonsLogAndOpenWhatTheySay) {
    struct Case {
        const char* button;
        const char* event;
        const char* popup;
    };
    const Case cases[] = {
        {"SettingsBtn", "Settings_Button_WeaponScreen", "SettingsPopup"},
        {"StoreBtn", "Store_Button_WeaponScreen", "StorePopup"},
        {"RateUsBtn", "RateUs_Button_WeaponScreen", nullptr},
        {"NextBtn", "Next_Button_WeaponScreen", nullptr},
    };
    // Gives the Next button a scene to load. The loader does nothing, and as no frame runs after
    // the press, the load is still pending at the end.
    engine().scenes().Register("MissionScreen", [](Engine&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Press(c.button);
        EXPECT_TRUE(Logged(std::string("Logging an Event: ") + c.event));
        // A null popup marks a button whose effect is checked after the loop instead: the market
        // address in the log or the pending load.
        if (c.popup != nullptr) {
            EXPECT_EQ(Popups(c.popup), 1);
        }
    }
    EXPECT_TRUE(Logged("market://details?id="));
    EXPECT_TRUE(engine().scenes().loadPending());
}

TEST_F(WeaponsScreenTest, BackOnTheMainLevelLeavesForTheMainMenu) {
    // The scene is registered first so that Back has somewhere to go; the frame after the press
    // carries out the load.
    engine().scenes().Register("MainMenu", [](Engine&) {});
    Press("BackBtn");
    Step();
    EXPECT_EQ(engine().scenes().activeScene(), "MainMenu");
}

TEST_F(WeaponsScreenTest, TheAxisTurnsOneWayAndADragRightTheOther) {
    engine().input().SetAxis("Horizontal", 1);
    Step();
    // A full axis turns the wanted angle by 200 degrees a second, so one 0.1 s frame gives 20.
    EXPECT_NEAR(screen().weaponTargetAngle, 200 * kStep, 1e-3);
    // The axis is released before the angle is noted, so the drag alone accounts for the
    // difference.
    engine().input().SetAxis("Horizontal", 0);
    const float before = screen().weaponTargetAngle;
    engine().input().QueueTouch(TouchPhase::Began, 0, {600, 300});
    Step();
    engine().input().QueueTouch(TouchPhase::Moved, 0, {610, 300});
    Step();
    // The touch moves 10 to the right, and -30 * 10 * 0.1 is -30, taking the wanted angle from 20
    // to -10. The sign is the opposite of the axis's.
    EXPECT_NEAR(screen().weaponTargetAngle - before, -30 * 10 * kStep, 1e-3);
    engine().input().QueueTouch(TouchPhase::Ended, 0, {610, 300});
    Step();
    // The model eases after the wanted turn rather than jumping to it.
    EXPECT_LT(TurnOf(*Preview()), 0);
    EXPECT_GT(TurnOf(*Preview()), screen().weaponTargetAngle);
}

TEST_F(WeaponsScreenTest, TheModelTurnsBackToTheFrontWhileTheUpgradePanelIsOpen) {
    engine().input().SetAxis("Horizontal", 1);
    Step(10);
    // Without a real turn to begin with, ending near zero would prove nothing.
    ASSERT_GT(TurnOf(*Preview()), 20);
    Press("UpgradeBtn");
    // The axis is still held at 1, so reaching zero also shows that the open panel overrides the
    // turning input.
    Step(40);
    EXPECT_EQ(screen().weaponTargetAngle, 0);
    EXPECT_NEAR(TurnOf(*Preview()), 0, 0.5);
}

TEST_F(WeaponsScreenTest, TheCameraVisitsAPartInTimeAndNeverJumps) {
    GameObject& camera = Object("Camera");
    EXPECT_NEAR(camera.transform().position().z, -1000, 1e-3);
    const glm::vec3 scope = Preview()->FindChild("Scope")->transform().position();
    const glm::vec3 target = scope + WeaponsScreenController::kPartViewOffset;
    screen().SetCameraTarget(static_cast<int>(Enums::Upgrade::Scope));
    // 0.3 s covers half of the move, which puts the whole of it at about 0.6 s; the later waits of
    // 7 frames therefore leave a frame to spare.
    Step(3);
    const glm::vec3 halfway = camera.transform().position();
    EXPECT_NEAR(halfway.y, target.y / 2, 1);
    // A move back started halfway starts where the camera is.
    screen().RemoveCameraTarget();
    Step();
    // A camera that first jumped to the part would be about the full remaining distance from the
    // halfway point, so a quarter of it tells easing from jumping.
    EXPECT_LT(glm::length(camera.transform().position() - halfway),
              glm::length(target - halfway) / 4);
    Step(6);
    EXPECT_NEAR(glm::length(camera.transform().position() - WeaponsScreenController::kCameraHome),
                0, 1e-2);
    screen().SetCameraTarget(static_cast<int>(Enums::Upgrade::Scope));
    Step(7);
    EXPECT_NEAR(glm::length(camera.transform().position() - target), 0, 1e-2);
    EXPECT_LT(AngleBetween(camera.transform().rotation(), QuaternionFromEuler({25, 0, 0})), 0.1f);
}

}  // namespace
}  // namespace longshot::testing

namespace longshot::testing {
namespace {

using WeaponsScreenFailureTest = WeaponScreenFixture;

TEST_F(WeaponsScreenFailureTest, AWeaponWithoutAModelShowsItsStatsAndTheCameraStaysHome) {
    // Deleting the file this late still matters because the model is read when its weapon is
    // inspected, not when the scene loads.
    std::filesystem::remove(resources.path() / "WeaponScreenWeapons/Halden-SR.json");
    Press("WeaponsBtn");
    Press("Weapon1");
    Step();
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_TRUE(Logged("WeaponScreenWeapons/Halden-SR"));
    EXPECT_EQ(TextOf("StatController/Name"), "Halden-SR");
    EXPECT_TRUE(Shown("SelectBtn"));
    // With no preview there is no part to visit, so the request must be dropped; Grip is the kind
    // 3 named in the log below.
    screen().SetCameraTarget(static_cast<int>(Enums::Upgrade::Grip));
    Step(7);
    EXPECT_FALSE(screen().IsThereCameraTarget);
    EXPECT_NEAR(Object("Camera").transform().position().z, -1000, 1e-3);
    EXPECT_TRUE(Logged("the preview has no part for upgrade kind 3"));
    Press("BackBtn");
    // No frame has run since the press, so Back must put the equipped model back within the click
    // itself.
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(Preview()->name(), "AWM");
}

TEST_F(WeaponsScreenFailureTest, AStatPanelMissingItsPartsSaysWhichAndStillShowsTheBars) {
    GameObject& object = engine().CreateObject("BarePanel");
    GameObject& bar = engine().CreateObject("BareSlider");
    bar.SetParent(&object, false);
    auto& slider = bar.AddComponent<Slider>();
    // The maximum leaves room for the AWM's base damage of 100, which is expected on the slider
    // below.
    slider.SetMaxValue(500);
    auto& panel = object.AddComponent<WeaponStatHudController>();
    // This is the only part the panel is given, and it is set before the first frame so that the
    // panel finds it there.
    panel.DamageSlider = RefTo(slider);
    Step();
    EXPECT_TRUE(Logged("BareSlider lacks"));
    EXPECT_TRUE(Logged("no RangeSlider"));
    EXPECT_FLOAT_EQ(slider.value(), 100);
    ASSERT_EQ(panel.ShownWeaponName(), "AWM");
    // Nothing is compared for this call; it has to get through with the panel's other parts
    // absent.
    panel.ShowUpgradeInfo(
        weapons().SelectedWeapon()->WeaponUpgrades.at(Enums::Upgrade::Muzzle).at(1));
    panel.UpdateWeaponData("Nonesuch");
    // A name the catalogue lacks leaves the weapon already on show.
    EXPECT_EQ(panel.ShownWeaponName(), "AWM");
    EXPECT_TRUE(Logged("no weapon named \"Nonesuch\" to show"));
}

}  // namespace
}  // namespace longshot::testing
