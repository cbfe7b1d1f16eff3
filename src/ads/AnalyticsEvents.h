/*
 * Holds the names of the game's analytics events in one checked place. The fixed names sit in a
 * list, and the constants below pass their literal through a compile-time lookup in that list, so
 * a misspelt name stops the build instead of reaching the analytics service. Names that depend on
 * a weapon or a mission are composed at run time from their parts and are not checked against the
 * list. Nothing here sends an event or keeps state; callers take a name and pass it on.
 */
#pragma once

#include <algorithm>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

namespace longshot {
namespace analytics_events {

// Every fixed analytics event name the game sends, each once, by the screen that sends it.
inline constexpr std::string_view kFixed[] = {
    // Loading screen and main menu.
    "LoadingScreen",
    "Settings_Button_MenuScreen",
    "Share_Button_MenuScreen",
    "Play_Button_MenuScreen",
    "More_Button_MenuScreen",
    "RateUs_Button_MenuScreen",
    "Watch_Video_Button_MenuScreen",
    "Exit_Button_MenuScreen",
    "Store_Button_MenuScreen",
    // Top bar.
    "Energy_Button_TopMenuBar",
    "TimeReward_Button_TopMenuBar",
    "Store_Button_TopMenuBar",
    // Weapons screen and weapon list.
    "Weapons_Upgrades_Button_WeaponScreen",
    "WeaponsList_Button_WeaponScreen",
    "Settings_Button_WeaponScreen",
    "Next_Button_WeaponScreen",
    "RateUs_Button_WeaponScreen",
    "Buy_Selected_Weapon_With_Cash_Button_WeaponScreen",
    "Buy_Selected_Weapon_With_Diamond_Button_WeaponScreen",
    "Change_Weapon_Button_WeaponScreen",
    "Store_Button_WeaponScreen",
    // Mission screen.
    "Back_Button_MissionScreen",
    "PreviousCity_Button_MissionScreen",
    "NextCity_Button_MissionScreen",
    "PreviousMission_Button_MissionScreen",
    "NextMission_Button_MissionScreen",
    "Start_Game_Button_MissionScreen",
    // Level mode: play screen, rate prompt and mission popups.
    "Pause_button_GamePlayScreen",
    "Rate_Yes_button_GamePlayScreen",
    "Rate_No_button_GamePlayScreen",
    "Resume_button_GamePlayScreen",
    "Home_button_GamePlayScreen",
    "NextLevel_button_GamePlayScreen",
    "Restart_button_GamePlayScreen",
    "Rate_button_GamePlayScreen",
    "Share_button_GamePlayScreen",
    "Watch_Video_button_GamePlayScreen",
};

// The name as listed; a name missing from the list does not compile.
consteval std::string_view Listed(std::string_view name) {
    // The comparison is by content and case, so "Pause_Button_GamePlayScreen" fails where
    // "Pause_button_GamePlayScreen" passes. Reaching the throw makes the call no constant
    // expression, which a consteval function must be, hence the build error. The returned view is
    // the caller's own literal, which lives as long as the program. A duplicate in the list, or an
    // entry without a constant, passes unnoticed.
    return std::find(std::begin(kFixed), std::end(kFixed), name) != std::end(kFixed)
               ? name
               : throw "an analytics event must be in analytics_events::kFixed";
}

}  // namespace analytics_events

// Every analytics event the game sends, by the screen that sends it. Names are case-sensitive
// and sent as they stand; the composed ones join their parts without separators of their own.
// A new fixed name goes into the list above, then gets its constant here.
struct AnalyticsEvents {
    // Loading screen and main menu.
    static constexpr std::string_view kLoadingScreen = analytics_events::Listed("LoadingScreen");
    // The screen suffix is part of the name: the weapon screen has a settings event of its own,
    // and the two are counted apart.
    static constexpr std::string_view kSettingsButtonMenuScreen =
        analytics_events::Listed("Settings_Button_MenuScreen");
    // Differs from the play screen's share event in the case of "Button" as well as in the suffix.
    static constexpr std::string_view kShareButtonMenuScreen =
        analytics_events::Listed("Share_Button_MenuScreen");
    // This opens play from the menu; the mission screen's start button has a separate event,
    // "Start_Game_Button_MissionScreen".
    static constexpr std::string_view kPlayButtonMenuScreen =
        analytics_events::Listed("Play_Button_MenuScreen");
    static constexpr std::string_view kMoreButtonMenuScreen =
        analytics_events::Listed("More_Button_MenuScreen");
    // "RateUs" is one word here and on the weapon screen, while the play screen's names use
    // "Rate".
    static constexpr std::string_view kRateUsButtonMenuScreen =
        analytics_events::Listed("RateUs_Button_MenuScreen");
    // The play screen's counterpart writes "button" in lower case, so swapping only the suffix
    // would give a name that Listed refuses.
    static constexpr std::string_view kWatchVideoButtonMenuScreen =
        analytics_events::Listed("Watch_Video_Button_MenuScreen");
    static constexpr std::string_view kExitButtonMenuScreen =
        analytics_events::Listed("Exit_Button_MenuScreen");
    // One of three store events; the top bar and the weapon screen have the others, so the source
    // of a store visit stays visible.
    static constexpr std::string_view kStoreButtonMenuScreen =
        analytics_events::Listed("Store_Button_MenuScreen");
    // Top bar.
    static constexpr std::string_view kEnergyButtonTopMenuBar =
        analytics_events::Listed("Energy_Button_TopMenuBar");
    // "TimeReward" has no underscore inside. Writing "Time_Reward" here alone would fail the
    // lookup.
    static constexpr std::string_view kTimeRewardButtonTopMenuBar =
        analytics_events::Listed("TimeReward_Button_TopMenuBar");
    // The suffix names the bar, not the screen beneath it, so this event does not tell which
    // screen was showing.
    static constexpr std::string_view kStoreButtonTopMenuBar =
        analytics_events::Listed("Store_Button_TopMenuBar");
    // Weapons screen and weapon list.
    static constexpr std::string_view kWeaponsUpgradesButtonWeaponScreen =
        analytics_events::Listed("Weapons_Upgrades_Button_WeaponScreen");
    // "WeaponsList" is one word, unlike "Weapons_Upgrades" in the constant before it; both
    // spellings must match the list exactly.
    static constexpr std::string_view kWeaponsListButtonWeaponScreen =
        analytics_events::Listed("WeaponsList_Button_WeaponScreen");
    static constexpr std::string_view kSettingsButtonWeaponScreen =
        analytics_events::Listed("Settings_Button_WeaponScreen");
    // Carries no target in its name, unlike the mission screen's next buttons, which say city or
    // mission.
    static constexpr std::string_view kNextButtonWeaponScreen =
        analytics_events::Listed("Next_Button_WeaponScreen");
    static constexpr std::string_view kRateUsButtonWeaponScreen =
        analytics_events::Listed("RateUs_Button_WeaponScreen");
    // Cash and diamond purchases have separate names, so the currency can be read from the event.
    // Neither name holds the weapon; SelectedWeapon composes the event that does.
    static constexpr std::string_view kBuySelectedWeaponWithCashButtonWeaponScreen =
        analytics_events::Listed("Buy_Selected_Weapon_With_Cash_Button_WeaponScreen");
    static constexpr std::string_view kBuySelectedWeaponWithDiamondButtonWeaponScreen =
        analytics_events::Listed("Buy_Selected_Weapon_With_Diamond_Button_WeaponScreen");
    // A fixed name, so it does not say which weapon was involved.
    static constexpr std::string_view kChangeWeaponButtonWeaponScreen =
        analytics_events::Listed("Change_Weapon_Button_WeaponScreen");
    static constexpr std::string_view kStoreButtonWeaponScreen =
        analytics_events::Listed("Store_Button_WeaponScreen");
    // Mission screen.
    static constexpr std::string_view kBackButtonMissionScreen =
        analytics_events::Listed("Back_Button_MissionScreen");
    // City and mission steps have separate events in each direction, four in all, and each joins
    // direction and target without an underscore.
    static constexpr std::string_view kPreviousCityButtonMissionScreen =
        analytics_events::Listed("PreviousCity_Button_MissionScreen");
    static constexpr std::string_view kNextCityButtonMissionScreen =
        analytics_events::Listed("NextCity_Button_MissionScreen");
    static constexpr std::string_view kPreviousMissionButtonMissionScreen =
        analytics_events::Listed("PreviousMission_Button_MissionScreen");
    static constexpr std::string_view kNextMissionButtonMissionScreen =
        analytics_events::Listed("NextMission_Button_MissionScreen");
    // Tells of the button press; the mission itself is named by the composed MissionSetUp event.
    static constexpr std::string_view kStartGameButtonMissionScreen =
        analytics_events::Listed("Start_Game_Button_MissionScreen");
    // Level mode: play screen, rate prompt and mission popups.
    static constexpr std::string_view kPauseButtonGamePlayScreen =
        analytics_events::Listed("Pause_button_GamePlayScreen");
    // From here to the last constant the names share the lower-case "button" of the play screen's
    // group. Changing the case in both list and constant would compile, but would send a different
    // event name.
    static constexpr std::string_view kRateYesButtonGamePlayScreen =
        analytics_events::Listed("Rate_Yes_button_GamePlayScreen");
    // The two answers to the rate prompt have separate names, so refusals can be counted too.
    static constexpr std::string_view kRateNoButtonGamePlayScreen =
        analytics_events::Listed("Rate_No_button_GamePlayScreen");
    static constexpr std::string_view kResumeButtonGamePlayScreen =
        analytics_events::Listed("Resume_button_GamePlayScreen");
    static constexpr std::string_view kHomeButtonGamePlayScreen =
        analytics_events::Listed("Home_button_GamePlayScreen");
    // "NextLevel" belongs to the play screen; the mission screen's similar step is "NextMission".
    static constexpr std::string_view kNextLevelButtonGamePlayScreen =
        analytics_events::Listed("NextLevel_button_GamePlayScreen");
    static constexpr std::string_view kRestartButtonGamePlayScreen =
        analytics_events::Listed("Restart_button_GamePlayScreen");
    // Separate from the Yes and No answers above: this name has no answer part.
    static constexpr std::string_view kRateButtonGamePlayScreen =
        analytics_events::Listed("Rate_button_GamePlayScreen");
    static constexpr std::string_view kShareButtonGamePlayScreen =
        analytics_events::Listed("Share_button_GamePlayScreen");
    // The last fixed name. Its "Watch_Video" part is the same as the menu's, so a search by that
    // prefix finds both.
    static constexpr std::string_view kWatchVideoButtonGamePlayScreen =
        analytics_events::Listed("Watch_Video_button_GamePlayScreen");

    // Weapon list: a weapon is selected.
    static std::string SelectedWeapon(std::string_view weaponName) {
        // The weapon name goes in unchanged, spaces and case included: "M24" gives
        // "Selected_M24_Weapon_Button_WeaponScreen". An empty name leaves two underscores in a
        // row.
        return "Selected_" + std::string(weaponName) + "_Weapon_Button_WeaponScreen";
    }
    // A sniper mission scene is set up: its level template path.
    static std::string MissionSetUp(int city, int group, int mission) {
        // Numbers are written in plain decimal without padding or range checks: city 2, group 1,
        // mission 5 gives "Levels/2/1/5". The slashes keep 1, 12 and 11, 2 apart.
        return "Levels/" + std::to_string(city) + "/" + std::to_string(group) + "/" +
               std::to_string(mission);
    }
    // Built on MissionSetUp, so the outcome shares its prefix with the set-up event: 2, 1, 5 gives
    // "Levels/2/1/5_Completed". A change to the path format changes all three events.
    static std::string MissionCompleted(int city, int group, int mission) {
        return MissionSetUp(city, group, mission) + "_Completed";
    }
    // Takes the same three numbers as the set-up event; otherwise the failure cannot be matched to
    // its mission.
    static std::string MissionFailed(int city, int group, int mission) {
        return MissionSetUp(city, group, mission) + "_Failed";
    }

    // Every fixed name, each once.
    static constexpr std::span<const std::string_view> Fixed() { return analytics_events::kFixed; }
};

}  // namespace longshot
