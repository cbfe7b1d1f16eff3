/*
 * Checks that the GlobalValue accessors read and write integer preferences straight through to the
 * store. A table pairs preference keys with their getters and setters; one test walks it over an
 * untouched store, another writes through it, restarts and reads back both ways. The last test
 * changes a preference behind the accessor's back.
 */
#include <gtest/gtest.h>

#include <functional>

#include "mission/GlobalValue.h"
#include "support/GameFixture.h"

namespace longshot {
namespace {

class GlobalValueTest : public testing::GameFixture {};

struct Property {
    const char* key;
    std::function<int(const PrefsStore&)> read;
    std::function<void(PrefsStore&, int)> write;
};

// The keys are spelled out because they do not always follow the accessor names: TotalDiamond is
// kept under "TotalGold" and CurrentLevelIndex under "CurrentLevel".
const Property kProperties[] = {
    {"GameRated", &GlobalValue::GameRated, &GlobalValue::SetGameRated},
    {"PlayerIndex", &GlobalValue::PlayerIndex, &GlobalValue::SetPlayerIndex},
    {"TotalCoins", &GlobalValue::TotalCoin, &GlobalValue::SetTotalCoin},
    {"TotalGold", &GlobalValue::TotalDiamond, &GlobalValue::SetTotalDiamond},
    {"CurrentLevel", &GlobalValue::CurrentLevelIndex, &GlobalValue::SetCurrentLevelIndex},
    {"MusicHandler", &GlobalValue::MusicHandler, &GlobalValue::SetMusicHandler},
    {"SoundHandler", &GlobalValue::SoundHandler, &GlobalValue::SetSoundHandler},
};

TEST_F(GlobalValueTest, FreshInstallReadsZeroEverywhere) {
    for (const auto& property : kProperties) {
        EXPECT_EQ(property.read(prefs()), 0) << property.key;
    }
}

TEST_F(GlobalValueTest, EachValueLivesUnderItsOwnKeyAcrossRestarts) {
    // The values run from 1 to 7 in table order, so two accessors sharing a key would show up as a
    // mismatch.
    int value = 1;
    for (const auto& property : kProperties) {
        property.write(prefs(), value++);
    }
    Restart();
    value = 1;
    for (const auto& property : kProperties) {
        EXPECT_EQ(property.read(prefs()), value) << property.key;
        EXPECT_EQ(prefs().GetInt(property.key), value) << property.key;
        ++value;
    }
    // The balances the game pays live elsewhere.
    EXPECT_FALSE(prefs().HasKey("UserCoin"));
}

TEST_F(GlobalValueTest, ReadsAreNeverCached) {
    GlobalValue::SetPlayerIndex(prefs(), 3);
    prefs().SetInt("PlayerIndex", 5);
    EXPECT_EQ(GlobalValue::PlayerIndex(prefs()), 5);
}

}  // namespace
}  // namespace longshot
