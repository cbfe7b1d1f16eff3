#pragma once

#include <algorithm>
#include <iterator>
#include <span>
#include <string_view>

namespace longshot {
namespace word_ids {

// Every word id, each once, by the screen that shows it: the list the content check holds
// each language of the "languages" file to.
inline constexpr std::string_view kAll[] = {
    // Main menu and exit popup.
    "play",
    "settings",
    "store",
    "exit",
    "exit_question",
    "yes",
    "no",
    // Settings popup.
    "music",
    "sound",
    "blood",
    "language",
    "back",
    // Weapons screen, upgrade panel and stat display.
    "weapons",
    "buy",
    "equip",
    "equipped",
    "upgrade",
    "max_level",
    "damage",
    "range",
    "stability",
    "zoom",
    "clip_size",
    "reload_time",
    // Top bar and economy popups.
    "coins",
    "diamonds",
    "energy",
    "not_enough_coins",
    "not_enough_diamonds",
    "not_enough_energy",
    "exchange",
    "watch_video",
    // Mission screen.
    "mission",
    "start",
    "locked",
    "reward",
    "weapon_too_weak",
    // Mission popups.
    "mission_complete",
    "mission_failed",
    "retry",
    "home",
    // Ads: the popup shown when no rewarded video could be found.
    "no_video_available",
    "close",
};

// The id as listed; an id missing from the list does not compile.
consteval std::string_view Listed(std::string_view id) {
    return std::find(std::begin(kAll), std::end(kAll), id) != std::end(kAll)
               ? id
               : throw "a word id must be in word_ids::kAll";
}

}  // namespace word_ids

// Every word id the interface shows through a LanguageItem. Each language of the "languages"
// file must give a text for each one. A screen that needs a new word adds it to the list above
// and to every language, and names it here.
struct WordIds {
    // Main menu and exit popup.
    static constexpr std::string_view kPlay = word_ids::Listed("play");
    static constexpr std::string_view kSettings = word_ids::Listed("settings");
    static constexpr std::string_view kStore = word_ids::Listed("store");
    static constexpr std::string_view kExit = word_ids::Listed("exit");
    static constexpr std::string_view kExitQuestion = word_ids::Listed("exit_question");
    static constexpr std::string_view kYes = word_ids::Listed("yes");
    static constexpr std::string_view kNo = word_ids::Listed("no");
    // Settings popup.
    static constexpr std::string_view kMusic = word_ids::Listed("music");
    static constexpr std::string_view kSound = word_ids::Listed("sound");
    static constexpr std::string_view kBlood = word_ids::Listed("blood");
    static constexpr std::string_view kLanguage = word_ids::Listed("language");
    static constexpr std::string_view kBack = word_ids::Listed("back");
    // Weapons screen, upgrade panel and stat display.
    static constexpr std::string_view kWeapons = word_ids::Listed("weapons");
    static constexpr std::string_view kBuy = word_ids::Listed("buy");
    static constexpr std::string_view kEquip = word_ids::Listed("equip");
    static constexpr std::string_view kEquipped = word_ids::Listed("equipped");
    static constexpr std::string_view kUpgrade = word_ids::Listed("upgrade");
    static constexpr std::string_view kMaxLevel = word_ids::Listed("max_level");
    static constexpr std::string_view kDamage = word_ids::Listed("damage");
    static constexpr std::string_view kRange = word_ids::Listed("range");
    static constexpr std::string_view kStability = word_ids::Listed("stability");
    static constexpr std::string_view kZoom = word_ids::Listed("zoom");
    static constexpr std::string_view kClipSize = word_ids::Listed("clip_size");
    static constexpr std::string_view kReloadTime = word_ids::Listed("reload_time");
    // Top bar and economy popups.
    static constexpr std::string_view kCoins = word_ids::Listed("coins");
    static constexpr std::string_view kDiamonds = word_ids::Listed("diamonds");
    static constexpr std::string_view kEnergy = word_ids::Listed("energy");
    static constexpr std::string_view kNotEnoughCoins = word_ids::Listed("not_enough_coins");
    static constexpr std::string_view kNotEnoughDiamonds = word_ids::Listed("not_enough_diamonds");
    static constexpr std::string_view kNotEnoughEnergy = word_ids::Listed("not_enough_energy");
    static constexpr std::string_view kExchange = word_ids::Listed("exchange");
    static constexpr std::string_view kWatchVideo = word_ids::Listed("watch_video");
    // Mission screen.
    static constexpr std::string_view kMission = word_ids::Listed("mission");
    static constexpr std::string_view kStart = word_ids::Listed("start");
    static constexpr std::string_view kLocked = word_ids::Listed("locked");
    static constexpr std::string_view kReward = word_ids::Listed("reward");
    static constexpr std::string_view kWeaponTooWeak = word_ids::Listed("weapon_too_weak");
    // Mission popups.
    static constexpr std::string_view kMissionComplete = word_ids::Listed("mission_complete");
    static constexpr std::string_view kMissionFailed = word_ids::Listed("mission_failed");
    static constexpr std::string_view kRetry = word_ids::Listed("retry");
    static constexpr std::string_view kHome = word_ids::Listed("home");
    // Ads: the popup shown when no rewarded video could be found.
    static constexpr std::string_view kNoVideoAvailable = word_ids::Listed("no_video_available");
    static constexpr std::string_view kClose = word_ids::Listed("close");

    // All of the list, each once.
    static constexpr std::span<const std::string_view> All() { return word_ids::kAll; }
};

}  // namespace longshot
