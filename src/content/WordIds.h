#pragma once

#include <span>
#include <string_view>

namespace longshot {

// Every word id the interface shows through a LanguageItem. Each language of the "languages"
// file must give a text for each one; the content check holds the file to this list. A screen
// that needs a new word adds it here and to every language.
struct WordIds {
    // Main menu and exit popup.
    static constexpr std::string_view kPlay = "play";
    static constexpr std::string_view kSettings = "settings";
    static constexpr std::string_view kStore = "store";
    static constexpr std::string_view kExit = "exit";
    static constexpr std::string_view kExitQuestion = "exit_question";
    static constexpr std::string_view kYes = "yes";
    static constexpr std::string_view kNo = "no";
    // Settings popup.
    static constexpr std::string_view kMusic = "music";
    static constexpr std::string_view kSound = "sound";
    static constexpr std::string_view kBlood = "blood";
    static constexpr std::string_view kLanguage = "language";
    static constexpr std::string_view kBack = "back";
    // Weapons screen, upgrade panel and stat display.
    static constexpr std::string_view kWeapons = "weapons";
    static constexpr std::string_view kBuy = "buy";
    static constexpr std::string_view kEquip = "equip";
    static constexpr std::string_view kEquipped = "equipped";
    static constexpr std::string_view kUpgrade = "upgrade";
    static constexpr std::string_view kMaxLevel = "max_level";
    static constexpr std::string_view kDamage = "damage";
    static constexpr std::string_view kRange = "range";
    static constexpr std::string_view kStability = "stability";
    static constexpr std::string_view kZoom = "zoom";
    static constexpr std::string_view kClipSize = "clip_size";
    static constexpr std::string_view kReloadTime = "reload_time";
    // Top bar and economy popups.
    static constexpr std::string_view kCoins = "coins";
    static constexpr std::string_view kDiamonds = "diamonds";
    static constexpr std::string_view kEnergy = "energy";
    static constexpr std::string_view kNotEnoughCoins = "not_enough_coins";
    static constexpr std::string_view kNotEnoughDiamonds = "not_enough_diamonds";
    static constexpr std::string_view kNotEnoughEnergy = "not_enough_energy";
    static constexpr std::string_view kExchange = "exchange";
    static constexpr std::string_view kWatchVideo = "watch_video";
    // Mission screen.
    static constexpr std::string_view kMission = "mission";
    static constexpr std::string_view kStart = "start";
    static constexpr std::string_view kLocked = "locked";
    static constexpr std::string_view kReward = "reward";
    static constexpr std::string_view kWeaponTooWeak = "weapon_too_weak";
    // Mission popups.
    static constexpr std::string_view kMissionComplete = "mission_complete";
    static constexpr std::string_view kMissionFailed = "mission_failed";
    static constexpr std::string_view kRetry = "retry";
    static constexpr std::string_view kHome = "home";
    // Ads: the popup shown when no rewarded video could be found.
    static constexpr std::string_view kNoVideoAvailable = "no_video_available";
    static constexpr std::string_view kClose = "close";

    // All of the above, each once.
    static std::span<const std::string_view> All();
};

}  // namespace longshot
