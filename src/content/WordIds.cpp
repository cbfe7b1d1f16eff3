/*
 * Exposes the word-id constants as one span over a function-local array, in the order of the
 * screens that show them. The entries view string literals, so no text is copied or allocated.
 */
#include "content/WordIds.h"

namespace longshot {

std::span<const std::string_view> WordIds::All() {
    // Static storage keeps the returned span valid after the call; an ordinary local array would
    // leave it dangling.
    static constexpr std::string_view all[] = {
        kPlay,
        kSettings,
        kStore,
        kExit,
        kExitQuestion,
        kYes,
        kNo,
        kMusic,
        kSound,
        kBlood,
        kLanguage,
        kBack,
        kWeapons,
        kBuy,
        kEquip,
        kEquipped,
        kUpgrade,
        kMaxLevel,
        kDamage,
        kRange,
        kStability,
        kZoom,
        kClipSize,
        kReloadTime,
        kCoins,
        kDiamonds,
        kEnergy,
        kNotEnoughCoins,
        kNotEnoughDiamonds,
        kNotEnoughEnergy,
        kExchange,
        kWatchVideo,
        kMission,
        kStart,
        kLocked,
        kReward,
        kWeaponTooWeak,
        kMissionComplete,
        kMissionFailed,
        kRetry,
        kHome,
        kNoVideoAvailable,
        kClose,
    };
    return all;
}

}  // namespace longshot
