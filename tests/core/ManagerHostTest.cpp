/*
 * Checks that an Initializer creates a single manager host and that this host keeps its state
 * while scenes are loaded over it. The registered scenes hold nothing but an Initializer, so a
 * host that turns up must come from one. The host appears on the first Step after loading, not
 * during the load, so tests step before they look for it.
 */
#include <gtest/gtest.h>

#include "core/Initializer.h"
#include "core/ScreenManager.h"
#include "economy/CoinManager.h"
#include "economy/DiamondManager.h"
#include "platform/scene/SceneLoader.h"
#include "support/GameFixture.h"

namespace longshot {
namespace {

class ManagerHostTest : public testing::GameFixture {
  protected:
    ManagerHostTest() {
        for (const char* scene : {"First", "Second"}) {
            engine().scenes().Register(scene, [](Engine& e) {
                e.CreateObject("Initializer").AddComponent<Initializer>();
            });
        }
        // Loaded but not stepped, so each test starts before the host exists.
        engine().scenes().LoadImmediately("First");
    }
};

TEST_F(ManagerHostTest, FirstSceneCreatesExactlyOneHostWithItsManagers) {
    EXPECT_EQ(engine().FindIncludingInactive("MainParent"), nullptr);
    Step();
    ASSERT_EQ(engine().FindAllNamed("MainParent").size(), 1u);
    GameObject* host = engine().FindWithTag("MainScripts");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->name(), "MainParent");
    EXPECT_NE(host->GetComponent<CoinManager>(), nullptr);
    EXPECT_NE(host->GetComponent<DiamondManager>(), nullptr);
    ASSERT_NE(host->GetComponent<ScreenManager>(), nullptr);
    EXPECT_EQ(host->GetComponent<ScreenManager>()->ActiveScreen, Enums::Screen::Splash);
    EXPECT_EQ(engine().targetFrameRate(), 60);
}

TEST_F(ManagerHostTest, LoadingScenesAgainKeepsTheOneHostAndItsState) {
    Step();
    GameObject* host = engine().FindWithTag("MainScripts");
    ASSERT_NE(host, nullptr);
    // Values that differ from a new host's would be lost if the host were replaced.
    host->GetComponent<CoinManager>()->SetCoin(40);
    host->GetComponent<ScreenManager>()->ActiveScreen = Enums::Screen::Weapon;
    // Each of these loads brings another Initializer, which must find the existing host and add
    // none.
    for (const char* scene : {"Second", "First", "Second"}) {
        engine().scenes().LoadScene(scene);
        Step(2);
        ASSERT_EQ(engine().FindAllNamed("MainParent").size(), 1u) << scene;
    }
    EXPECT_EQ(engine().FindWithTag("MainScripts"), host);
    EXPECT_EQ(host->GetComponent<CoinManager>()->Coin(), 40);
    EXPECT_EQ(host->GetComponent<ScreenManager>()->ActiveScreen, Enums::Screen::Weapon);
}

TEST_F(ManagerHostTest, MissingHostTemplateIsLoggedAndTheSceneGoesOn) {
    engine().scenes().Register("Broken", [](Engine& e) {
        // Setting the name after AddComponent is early enough, because the template is only used
        // on the next Step.
        e.CreateObject("Initializer").AddComponent<Initializer>().mainParent = "NoSuchHost";
    });
    // The first scene was never stepped, so no earlier host can hide the failure.
    engine().scenes().LoadImmediately("Broken");
    Step();
    EXPECT_EQ(engine().FindWithTag("MainScripts"), nullptr);
    EXPECT_TRUE(
        engine().log().Contains("The manager host could not be created from \"NoSuchHost\""));
}

}  // namespace
}  // namespace longshot
