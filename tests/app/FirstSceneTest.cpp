/*
 * Plays the splash and main menu through text commands and compares the answers. Each test gets a
 * new driver booted into the splash, moves it on by frames of 0.25 s, then reads objects and
 * widgets by name; some also look at the engine's log or the countdown itself. The menu tests
 * reuse that boot and load the main menu on top. Most expected numbers follow from the countdown
 * starting on the first frame, so a count from 3 ends at 0.25 + 3 = 3.25 s.
 */
#include "menus/FirstScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "app/AllComponents.h"
#include "app/HeadlessDriver.h"
#include "menus/SplashCountdown.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Text.h"

namespace longshot {
namespace {

// The first scenes as the game boots them (with the manager host, saving in memory), stepped a
// quarter second so times are exact.
class FirstSceneTest : public testing::Test {
  protected:
    FirstSceneTest() {
        DriverSettings settings;
        settings.step = 0.25;
        settings.registerScenes = &RegisterFirstScenes;
        settings.registerComponents = &RegisterAllComponents;
        settings.bootScene = std::string(kSplashScene);
        driver = std::make_unique<HeadlessDriver>(std::move(settings));
    }

    std::string Answer(const char* line) { return driver->Execute(line).value_or("<none>"); }
    Engine& engine() { return driver->engine(); }
    // Dereferenced unchecked, so call it only while the splash is loaded.
    SplashCountdown& countdown() { return *engine().FindObjectOfType<SplashCountdown>(true); }

    std::unique_ptr<HeadlessDriver> driver;
};

TEST_F(FirstSceneTest, SplashShowsTheTitle) {
    EXPECT_EQ(Answer("text TitleText"), "Longshot");
    EXPECT_EQ(Answer("find CountdownText"), "active");
}

TEST_F(FirstSceneTest, SplashCountsDownEachSecondThenOpensTheMainMenu) {
    // The countdown starts on the first frame, at 0.25 s; each number shows for one second.
    EXPECT_EQ(Answer("frames 1"), "ok 1 frame");
    EXPECT_EQ(Answer("text CountdownText"), "3");
    Answer("frames 3");
    EXPECT_EQ(Answer("text CountdownText"), "3");
    Answer("frames 1");
    EXPECT_EQ(Answer("text CountdownText"), "2");
    Answer("frames 4");
    EXPECT_EQ(Answer("text CountdownText"), "1");
    Answer("frames 3");
    EXPECT_EQ(Answer("scene"), "Splash");
    Answer("frames 1");
    EXPECT_EQ(Answer("scene"), "MainMenu");
    EXPECT_EQ(Answer("find TitleText"), "missing");
}

// The first frame has to come first, because that is when the count starts at 3. Three ticks then
// use it up, and the next frame brings in the menu.
TEST_F(FirstSceneTest, TickingTheCountdownByHandMovesOnToo) {
    Answer("frames 1");
    for (int i = 0; i < 3; ++i) {
        Answer("call SplashCanvas SplashCountdown Tick");
    }
    EXPECT_EQ(Answer("frames 1"), "ok 1 frame");
    EXPECT_EQ(Answer("scene"), "MainMenu");
}

TEST_F(FirstSceneTest, CountdownSettingsAreFieldsOfTheCountdown) {
    EXPECT_EQ(Answer("get SplashCanvas SplashCountdown settings"), "{from=3, nextScene=MainMenu}");
    // Set before the first frame, since the countdown reads it when it starts.
    EXPECT_EQ(Answer("set SplashCanvas SplashCountdown settings.from 1"), "1");
    Answer("frames 1");
    EXPECT_EQ(Answer("text CountdownText"), "1");
    EXPECT_EQ(Answer("get SplashCanvas SplashCountdown remaining"), "1");
    // One frame has passed, so the count of 1 ends at 1.25 s, four frames or 1 s later.
    EXPECT_EQ(Answer("wait MenuTitle 2"), "ok after 1 s");
}

TEST_F(FirstSceneTest, CountdownWithoutDisplayStillMovesOnAndSaysSo) {
    EXPECT_EQ(Answer("set SplashCanvas SplashCountdown display null"), "null");
    EXPECT_EQ(Answer("wait MenuTitle 4"), "ok after 3.25 s");
    EXPECT_TRUE(engine().log().Contains("has no display"));
}

TEST_F(FirstSceneTest, CountdownToAnUnknownSceneStaysOnTheSplash) {
    countdown().settings.nextScene = "Nowhere";
    // Runs past 3.25 s, where the change of scene falls due. The failed load must leave the splash
    // in place and the repeating tick stopped.
    Answer("tick 4");
    EXPECT_EQ(Answer("scene"), "Splash");
    EXPECT_TRUE(engine().log().Contains("Nowhere"));
    EXPECT_FALSE(countdown().IsInvoking("Tick"));
}

class MainMenuTest : public FirstSceneTest {
  protected:
    // The base constructor has already booted the splash, so this replaces a running scene.
    MainMenuTest() { Answer("load MainMenu"); }
};

TEST_F(MainMenuTest, HoldsThePlaceholderWidgets) {
    Answer("frames 1");  // the language drop-down fills itself when it starts
    EXPECT_EQ(Answer("text MenuTitle"), "Main Menu");
    EXPECT_EQ(Answer("text PlayBtn"), "Play");
    EXPECT_EQ(Answer("get VolumeSlider Slider value"), "1");
    EXPECT_EQ(Answer("get VolumeSlider Slider minValue"), "0");
    EXPECT_EQ(Answer("get NameInput InputField text"), "");
    EXPECT_EQ(Answer("get LanguageDropdown Dropdown options"), "[English, Español, Deutsch]");
    EXPECT_EQ(Answer("get LanguageDropdown Dropdown captionText"), "English");
}

TEST_F(MainMenuTest, PlayGoesBackToTheSplash) {
    EXPECT_EQ(Answer("click PlayBtn"), "ok clicked PlayBtn");
    // The click just asks for the scene; the change happens in the next frame.
    EXPECT_EQ(Answer("scene"), "MainMenu");
    Answer("frames 1");
    EXPECT_EQ(Answer("scene"), "Splash");
    EXPECT_EQ(Answer("find PlayBtn"), "missing");
}

TEST_F(MainMenuTest, WidgetsKeepTheirRules) {
    EXPECT_EQ(Answer("slider VolumeSlider 1.5"), "1");
    // The answer is the stored text, cut to its first 16 characters.
    EXPECT_EQ(Answer("input NameInput A name far too long for it"), "A name far too l");
}

TEST_F(MainMenuTest, TheLanguageDropdownSwitchesTheLanguageAndRelabels) {
    Answer("frames 1");
    EXPECT_EQ(Answer("get LanguageDropdown Dropdown captionText"), "English");
    // Options count from 0, so 2 picks the third, Deutsch. The labels change at once, with no
    // frame in between.
    EXPECT_EQ(Answer("set LanguageDropdown Dropdown value 2"), "2");
    EXPECT_EQ(Answer("get LanguageDropdown Dropdown captionText"), "Deutsch");
    EXPECT_EQ(Answer("text PlayBtnLabel"), "Spielen");
    EXPECT_EQ(Answer("get MainParent LanguageManager ActiveLanguage.Name"), "Deutsch");
}

}  // namespace
}  // namespace longshot
