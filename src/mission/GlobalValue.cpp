/*
 * Reads and writes seven integers in the saved preferences, with a getter and a setter for each
 * that share one key constant. The class holds no state: the caller passes in the store, and a
 * value that was not yet written reads as 0. The setters pass the number on without a range check,
 * so limits are the caller's business. Fields() pairs the same getters and setters under property
 * names, so a tool goes through the same keys as the game.
 */
#include "mission/GlobalValue.h"

#include "platform/reflect/HolderField.h"
#include "platform/save/PrefsStore.h"

namespace longshot {

int GlobalValue::GameRated(const PrefsStore& prefs) {
    return prefs.GetInt(kGameRatedKey, 0);
}

void GlobalValue::SetGameRated(PrefsStore& prefs, int value) {
    prefs.SetInt(kGameRatedKey, value);
}

int GlobalValue::PlayerIndex(const PrefsStore& prefs) {
    return prefs.GetInt(kPlayerIndexKey, 0);
}

void GlobalValue::SetPlayerIndex(PrefsStore& prefs, int value) {
    prefs.SetInt(kPlayerIndexKey, value);
}

int GlobalValue::TotalCoin(const PrefsStore& prefs) {
    return prefs.GetInt(kTotalCoinKey, 0);
}

void GlobalValue::SetTotalCoin(PrefsStore& prefs, int value) {
    prefs.SetInt(kTotalCoinKey, value);
}

// The saved key is "TotalGold", not the property's name. Changing the key would make existing
// saves read as 0.
int GlobalValue::TotalDiamond(const PrefsStore& prefs) {
    return prefs.GetInt(kTotalDiamondKey, 0);
}

void GlobalValue::SetTotalDiamond(PrefsStore& prefs, int value) {
    prefs.SetInt(kTotalDiamondKey, value);
}

int GlobalValue::CurrentLevelIndex(const PrefsStore& prefs) {
    return prefs.GetInt(kCurrentLevelKey, 0);
}

void GlobalValue::SetCurrentLevelIndex(PrefsStore& prefs, int value) {
    prefs.SetInt(kCurrentLevelKey, value);
}

int GlobalValue::MusicHandler(const PrefsStore& prefs) {
    return prefs.GetInt(kMusicHandlerKey, 0);
}

void GlobalValue::SetMusicHandler(PrefsStore& prefs, int value) {
    prefs.SetInt(kMusicHandlerKey, value);
}

int GlobalValue::SoundHandler(const PrefsStore& prefs) {
    return prefs.GetInt(kSoundHandlerKey, 0);
}

void GlobalValue::SetSoundHandler(PrefsStore& prefs, int value) {
    prefs.SetInt(kSoundHandlerKey, value);
}

const FieldTable& GlobalValue::Fields() {
    static constexpr Field fields[] = {
        MakeHolderProperty<&GlobalValue::GameRated, &GlobalValue::SetGameRated>("GameRated"),
        MakeHolderProperty<&GlobalValue::PlayerIndex, &GlobalValue::SetPlayerIndex>("PlayerIndex"),
        MakeHolderProperty<&GlobalValue::TotalCoin, &GlobalValue::SetTotalCoin>("TotalCoin"),
        MakeHolderProperty<&GlobalValue::TotalDiamond, &GlobalValue::SetTotalDiamond>(
            "TotalDiamond"),
        MakeHolderProperty<&GlobalValue::CurrentLevelIndex, &GlobalValue::SetCurrentLevelIndex>(
            "CurrentLevelIndex"),
        MakeHolderProperty<&GlobalValue::MusicHandler, &GlobalValue::SetMusicHandler>(
            "MusicHandler"),
        MakeHolderProperty<&GlobalValue::SoundHandler, &GlobalValue::SetSoundHandler>(
            "SoundHandler"),
    };
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
