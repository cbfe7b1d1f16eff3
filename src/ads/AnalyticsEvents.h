#pragma once

#include <span>
#include <string>
#include <string_view>

namespace longshot {

// Every analytics event the game sends, by the screen that sends it. Names are case-sensitive
// and sent as they stand; the composed ones join their parts without separators of their own.
struct AnalyticsEvents {
    // Loading screen and main menu.
    static constexpr std::string_view kLoadingScreen = "LoadingScreen";
    static constexpr std::string_view kSettingsButtonMenuScreen = "Settings_Button_MenuScreen";
    static constexpr std::string_view kShareButtonMenuScreen = "Share_Button_MenuScreen";
    static constexpr std::string_view kPlayButtonMenuScreen = "Play_Button_MenuScreen";
    static constexpr std::string_view kMoreButtonMenuScreen = "More_Button_MenuScreen";
    static constexpr std::string_view kRateUsButtonMenuScreen = "RateUs_Button_MenuScreen";
    static constexpr std::string_view kWatchVideoButtonMenuScreen = "Watch_Video_Button_MenuScreen";
    static constexpr std::string_view kExitButtonMenuScreen = "Exit_Button_MenuScreen";
    static constexpr std::string_view kStoreButtonMenuScreen = "Store_Button_MenuScreen";
    // Top bar.
    static constexpr std::string_view kEnergyButtonTopMenuBar = "Energy_Button_TopMenuBar";
    static constexpr std::string_view kTimeRewardButtonTopMenuBar = "TimeReward_Button_TopMenuBar";
    static constexpr std::string_view kStoreButtonTopMenuBar = "Store_Button_TopMenuBar";
    // Weapons screen and weapon list.
    static constexpr std::string_view kWeaponsUpgradesButtonWeaponScreen =
        "Weapons_Upgrades_Button_WeaponScreen";
    static constexpr std::string_view kWeaponsListButtonWeaponScreen =
        "WeaponsList_Button_WeaponScreen";
    static constexpr std::string_view kSettingsButtonWeaponScreen = "Settings_Button_WeaponScreen";
    static constexpr std::string_view kNextButtonWeaponScreen = "Next_Button_WeaponScreen";
    static constexpr std::string_view kRateUsButtonWeaponScreen = "RateUs_Button_WeaponScreen";
    static constexpr std::string_view kBuySelectedWeaponWithCashButtonWeaponScreen =
        "Buy_Selected_Weapon_With_Cash_Button_WeaponScreen";
    static constexpr std::string_view kBuySelectedWeaponWithDiamondButtonWeaponScreen =
        "Buy_Selected_Weapon_With_Diamond_Button_WeaponScreen";
    static constexpr std::string_view kChangeWeaponButtonWeaponScreen =
        "Change_Weapon_Button_WeaponScreen";
    static constexpr std::string_view kStoreButtonWeaponScreen = "Store_Button_WeaponScreen";
    // Mission screen.
    static constexpr std::string_view kBackButtonMissionScreen = "Back_Button_MissionScreen";
    static constexpr std::string_view kPreviousCityButtonMissionScreen =
        "PreviousCity_Button_MissionScreen";
    static constexpr std::string_view kNextCityButtonMissionScreen =
        "NextCity_Button_MissionScreen";
    static constexpr std::string_view kPreviousMissionButtonMissionScreen =
        "PreviousMission_Button_MissionScreen";
    static constexpr std::string_view kNextMissionButtonMissionScreen =
        "NextMission_Button_MissionScreen";
    static constexpr std::string_view kStartGameButtonMissionScreen =
        "Start_Game_Button_MissionScreen";
    // Level mode: play screen, rate prompt and mission popups.
    static constexpr std::string_view kPauseButtonGamePlayScreen = "Pause_button_GamePlayScreen";
    static constexpr std::string_view kRateYesButtonGamePlayScreen =
        "Rate_Yes_button_GamePlayScreen";
    static constexpr std::string_view kRateNoButtonGamePlayScreen = "Rate_No_button_GamePlayScreen";
    static constexpr std::string_view kResumeButtonGamePlayScreen = "Resume_button_GamePlayScreen";
    static constexpr std::string_view kHomeButtonGamePlayScreen = "Home_button_GamePlayScreen";
    static constexpr std::string_view kNextLevelButtonGamePlayScreen =
        "NextLevel_button_GamePlayScreen";
    static constexpr std::string_view kRestartButtonGamePlayScreen =
        "Restart_button_GamePlayScreen";
    static constexpr std::string_view kRateButtonGamePlayScreen = "Rate_button_GamePlayScreen";
    static constexpr std::string_view kShareButtonGamePlayScreen = "Share_button_GamePlayScreen";
    static constexpr std::string_view kWatchVideoButtonGamePlayScreen =
        "Watch_Video_button_GamePlayScreen";

    // Weapon list: a weapon is selected.
    static std::string SelectedWeapon(std::string_view weaponName) {
        return "Selected_" + std::string(weaponName) + "_Weapon_Button_WeaponScreen";
    }
    // A sniper mission scene is set up: its level template path.
    static std::string MissionSetUp(int city, int group, int mission) {
        return "Levels/" + std::to_string(city) + "/" + std::to_string(group) + "/" +
               std::to_string(mission);
    }
    static std::string MissionCompleted(int city, int group, int mission) {
        return MissionSetUp(city, group, mission) + "_Completed";
    }
    static std::string MissionFailed(int city, int group, int mission) {
        return MissionSetUp(city, group, mission) + "_Failed";
    }

    // Every fixed name above, each once.
    static std::span<const std::string_view> Fixed() {
        static constexpr std::string_view fixed[] = {
            kLoadingScreen,
            kSettingsButtonMenuScreen,
            kShareButtonMenuScreen,
            kPlayButtonMenuScreen,
            kMoreButtonMenuScreen,
            kRateUsButtonMenuScreen,
            kWatchVideoButtonMenuScreen,
            kExitButtonMenuScreen,
            kStoreButtonMenuScreen,
            kEnergyButtonTopMenuBar,
            kTimeRewardButtonTopMenuBar,
            kStoreButtonTopMenuBar,
            kWeaponsUpgradesButtonWeaponScreen,
            kWeaponsListButtonWeaponScreen,
            kSettingsButtonWeaponScreen,
            kNextButtonWeaponScreen,
            kRateUsButtonWeaponScreen,
            kBuySelectedWeaponWithCashButtonWeaponScreen,
            kBuySelectedWeaponWithDiamondButtonWeaponScreen,
            kChangeWeaponButtonWeaponScreen,
            kStoreButtonWeaponScreen,
            kBackButtonMissionScreen,
            kPreviousCityButtonMissionScreen,
            kNextCityButtonMissionScreen,
            kPreviousMissionButtonMissionScreen,
            kNextMissionButtonMissionScreen,
            kStartGameButtonMissionScreen,
            kPauseButtonGamePlayScreen,
            kRateYesButtonGamePlayScreen,
            kRateNoButtonGamePlayScreen,
            kResumeButtonGamePlayScreen,
            kHomeButtonGamePlayScreen,
            kNextLevelButtonGamePlayScreen,
            kRestartButtonGamePlayScreen,
            kRateButtonGamePlayScreen,
            kShareButtonGamePlayScreen,
            kWatchVideoButtonGamePlayScreen,
        };
        return fixed;
    }
};

}  // namespace longshot
