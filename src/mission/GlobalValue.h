#pragma once

#include <string_view>

namespace longshot {

class FieldTable;
class PrefsStore;

// The level mode's saved counters and flags. Nothing is cached: every read goes to the store,
// so it sees the latest write across scenes and restarts. Never instantiated.
class GlobalValue {
  public:
    GlobalValue() = delete;

    static int GameRated(const PrefsStore& prefs);
    static void SetGameRated(PrefsStore& prefs, int value);
    static int PlayerIndex(const PrefsStore& prefs);
    static void SetPlayerIndex(PrefsStore& prefs, int value);
    static int TotalCoin(const PrefsStore& prefs);
    static void SetTotalCoin(PrefsStore& prefs, int value);
    static int TotalDiamond(const PrefsStore& prefs);
    static void SetTotalDiamond(PrefsStore& prefs, int value);
    static int CurrentLevelIndex(const PrefsStore& prefs);
    static void SetCurrentLevelIndex(PrefsStore& prefs, int value);
    static int MusicHandler(const PrefsStore& prefs);
    static void SetMusicHandler(PrefsStore& prefs, int value);
    static int SoundHandler(const PrefsStore& prefs);
    static void SetSoundHandler(PrefsStore& prefs, int value);

    // Every value above as a field whose owner is the store, for tools such as the driver.
    static const FieldTable& Fields();

    static constexpr std::string_view kGameRatedKey = "GameRated";
    static constexpr std::string_view kPlayerIndexKey = "PlayerIndex";
    static constexpr std::string_view kTotalCoinKey = "TotalCoins";
    static constexpr std::string_view kTotalDiamondKey = "TotalGold";
    static constexpr std::string_view kCurrentLevelKey = "CurrentLevel";
    static constexpr std::string_view kMusicHandlerKey = "MusicHandler";
    static constexpr std::string_view kSoundHandlerKey = "SoundHandler";
};

}  // namespace longshot
