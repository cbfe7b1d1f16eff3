/*
 * Tests the saved blood setting, which is read and changed through static functions backed by the
 * manager's instance. The cases seed or change the pref, open a manager, and compare the answer
 * with what is stored, including after a restart and with no manager present.
 */
#include <gtest/gtest.h>

#include <optional>

#include "economy/SettingsManager.h"
#include "support/GameFixture.h"

namespace longshot {
namespace {

class SettingsManagerTest : public testing::GameFixture {
  protected:
    SettingsManager& Open() {
        return engine().CreateObject("MainParent").AddComponent<SettingsManager>();
    }
};

TEST_F(SettingsManagerTest, OnlyASavedOneShowsBlood) {
    const struct {
        std::optional<int> saved;
        bool shown;
    } cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        // -99 only marks the row without a saved value in the failure trace.
        SCOPED_TRACE(c.saved.value_or(-99));
        Restart();
        // Prefs outlive Restart(), so the previous row's value has to be removed.
        prefs().DeleteKey("bloodactive");
        if (c.saved) {
            prefs().SetInt("bloodactive", *c.saved);
        }
        Open();
        EXPECT_EQ(SettingsManager::IS_BLOOD_ACTIVE(), c.shown);
        EXPECT_EQ(prefs().HasKey("bloodactive"), c.saved.has_value());  // reading writes nothing
    }
}

TEST_F(SettingsManagerTest, AChoiceIsSavedAppliedAndKeptAcrossARestart) {
    Open();
    EXPECT_TRUE(SettingsManager::SetBloodStatus(false));
    EXPECT_FALSE(SettingsManager::IS_BLOOD_ACTIVE());
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(prefs().GetInt("bloodactive", -1), 0);
    Restart();
    Open();
    EXPECT_FALSE(SettingsManager::IS_BLOOD_ACTIVE());

    EXPECT_TRUE(SettingsManager::SetBloodStatus(true));
    EXPECT_TRUE(SettingsManager::IS_BLOOD_ACTIVE());
    EXPECT_EQ(prefs().GetInt("bloodactive", -1), 1);
}

TEST_F(SettingsManagerTest, WithoutAManagerNothingIsSavedAndNothingLeaksFromAnEarlierRun) {
    Open();
    SettingsManager::SetBloodStatus(false);
    Restart();
    ASSERT_EQ(SettingsManager::Instance(), nullptr);
    EXPECT_TRUE(SettingsManager::IS_BLOOD_ACTIVE());
    EXPECT_FALSE(SettingsManager::SetBloodStatus(true));
    // The 0 saved before the restart is still there, which shows that the refused call wrote
    // nothing. The answer above was true all the same, since without a manager the saved value is
    // not consulted.
    EXPECT_EQ(prefs().GetInt("bloodactive", -1), 0);
}

}  // namespace
}  // namespace longshot
