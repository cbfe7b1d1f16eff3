/*
 * Runs the whole game through HeadlessDriver's text commands and checks the splash, the main menu
 * and the loading screen by the one-line answers. FrontFixture starts a run with frames of 0.1 s
 * and an empty profile folder, and a command such as click, tick or load acts on the scene that is
 * current at that moment. What the answers don't show is read from the engine: log lines, recorded
 * links and shares, ad networks. Scene changes and popups often need a frame or two before they
 * can be seen, so the number of frames between commands matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "ads/AdmobManager.h"
#include "economy/EnergyManager.h"
#include "menus/FrontFixture.h"
#include "menus/Loading.h"
#include "menus/MainMenuController.h"
#include "mission/HostManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/simulated/SimulatedFirstNetwork.h"

namespace longshot::testing {
namespace {

class SplashTest : public FrontFixture {};

// 2.9 s are 29 frames of 0.1 s and stay just short of the hold. Two more frames bring the run to
// 3.1 s, and by then the menu has replaced the splash.
TEST_F(SplashTest, HoldsForThreeSecondsOfGameTimeThenOpensTheMainMenu) {
    Launch();
    EXPECT_EQ(Answer("text TitleText"), "Longshot");
    EXPECT_EQ(Answer("find ScopePicture"), "active");
    EXPECT_EQ(Answer("tick 2.9"), "ok 29 frames");
    EXPECT_EQ(Answer("scene"), "Splash");
    EXPECT_EQ(Answer("frames 2"), "ok 2 frames");
    EXPECT_EQ(Answer("scene"), "MainMenu");
}

TEST_F(SplashTest, StoppedGameTimeKeepsTheSplash) {
    Launch();
    Answer("timescale 0");
    // Ten seconds of frames go by while game time stands still, so a splash that counted frames or
    // real time would be gone by now.
    Answer("tick 10");
    EXPECT_EQ(Answer("scene"), "Splash");
    Answer("timescale 1");
    // Half a second more than the full hold, counted from when game time runs again. The answer
    // only has to begin with "ok", since the rest of it may vary.
    EXPECT_EQ(Answer("wait MainMenuCanvas 3.5").rfind("ok", 0), 0u);
}

class MainMenuTest : public FrontFixture {};

TEST_F(MainMenuTest, StartsAtNormalSpeedWithTheBackButtonHidden) {
    Launch();
    // Stops game time before the menu loads, so the "1" read below has to be set by the menu
    // itself.
    Answer("timescale 0");
    Answer("load MainMenu");
    Answer("frames 1");
    EXPECT_EQ(Answer("timescale"), "1");
    EXPECT_EQ(Answer("find BackBtn"), "inactive");
    EXPECT_EQ(Answer("find TopBar"), "active");
}

TEST_F(MainMenuTest, PlayWithoutAnInterstitialStillOpensTheWeaponsScreenAndAsksForOne) {
    // Neither network ever fills, so no interstitial can be ready when PlayBtn is pressed.
    LaunchToMainMenu({{"first.fill", "never"}, {"second.fill", "never"}});
    auto& first = dynamic_cast<SimulatedFirstNetwork&>(engine().services().firstNetwork());
    // Requests may already have been made during the launch, so the press is measured as one more
    // than this count.
    const auto asked = first.LoadsStarted("interstitial");
    EXPECT_EQ(Answer("click PlayBtn"), "ok clicked PlayBtn");
    EXPECT_EQ(first.LoadsStarted("interstitial"), asked + 1);
    EXPECT_TRUE(EventLogged("Play_Button_MenuScreen"));
    // In the background: not yet at the end of this frame, at the next.
    Answer("frames 1");
    EXPECT_EQ(Answer("scene"), "MainMenu");
    Answer("frames 1");
    EXPECT_EQ(Answer("scene"), "WeaponScreen");
}

TEST_F(MainMenuTest, ExitThenCloseLeavesTheMenuAsItWas) {
    LaunchToMainMenu();
    // Joins four answers into one string, so a single comparison after the popup closes covers the
    // canvas count, both buttons and the time scale. A second canvas or a changed time scale would
    // show up there.
    const std::string before = Answer("count MainMenuCanvas") + Answer("find BackBtn") +
                               Answer("find PlayBtn") + Answer("timescale");
    EXPECT_EQ(Answer("click ExitBtn"), "ok clicked ExitBtn");
    EXPECT_TRUE(EventLogged("Exit_Button_MenuScreen"));
    EXPECT_EQ(Answer("find ExitPopup"), "active");
    EXPECT_EQ(Answer("text ExitQuestion"), "Do you really want to quit?");
    Answer("frames 1");
    EXPECT_EQ(Answer("click CloseBtn"), "ok clicked CloseBtn");
    Answer("frames 1");
    EXPECT_EQ(Answer("find ExitPopup"), "missing");
    EXPECT_EQ(Answer("scene"), "MainMenu");
    EXPECT_EQ(Answer("count MainMenuCanvas") + Answer("find BackBtn") + Answer("find PlayBtn") +
                  Answer("timescale"),
              before);
    EXPECT_FALSE(quitRequested());
}

TEST_F(MainMenuTest, YesExitEndsTheRunWithHostAndSaveStoreClosed) {
    LaunchToMainMenu();
    // A Ref can still be asked after its object is gone and then reads as false, which the check
    // after EndRun relies on. A plain pointer would dangle there.
    const Ref<GameObject> host = engine().FindWithTag("MainScripts")->ref();
    const auto wal = dataDir().path() / "profile-default.db-wal";
    ASSERT_TRUE(std::filesystem::exists(wal));  // the store is open while the game runs

    std::istringstream script("click ExitBtn\nframes 1\nclick YesBtn\nscene\n");
    std::ostringstream out;
    // Leaving by the button is a normal end of the script, so Run returns 0.
    EXPECT_EQ(driver().Run(script, out), 0);
    // The run stops right after the answer to the click; nothing after it is read.
    EXPECT_EQ(out.str(), "ok clicked ExitBtn\nok 1 frame\nok clicked YesBtn\n");
    EXPECT_TRUE(quitRequested());
    EXPECT_TRUE(Logged("The player chose to leave the game"));

    // quitRequested and Logged go through the driver, so they have to be asked before this call
    // destroys it.
    EndRun();
    EXPECT_FALSE(host);
    // The last connection's clean close folds the write-ahead log back and removes it.
    EXPECT_FALSE(std::filesystem::exists(wal));
}

TEST_F(MainMenuTest, WatchVideoOffersTwentyDiamonds) {
    LaunchToMainMenu();
    // The flag is static and outlives a run, so it is cleared before the press, to make the later
    // check meaningful, and again at the end for the tests that follow in the same process.
    AdmobManager::isDiamond = false;
    EXPECT_EQ(Answer("click WatchVideoBtn"), "ok clicked WatchVideoBtn");
    EXPECT_TRUE(EventLogged("Watch_Video_Button_MenuScreen"));
    EXPECT_TRUE(AdmobManager::isDiamond);
    // Only the offer is checked: no video is shown here, so no diamonds are paid.
    EXPECT_EQ(AdmobManager::Instance()->diamondReward, MainMenuController::kVideoDiamonds);
    AdmobManager::isDiamond = false;
}

TEST_F(MainMenuTest, RemoveCoinTestSpendsOneEnergyPoint) {
    LaunchToMainMenu();
    Ref<EnergyManager> energy = HostManager<EnergyManager>(engine());
    ASSERT_TRUE(energy);
    // The cost is measured against the energy the run starts with, so the test doesn't depend on
    // that starting value.
    const int before = energy->Energy();
    Answer("call MainMenuCanvas MainMenuController RemoveCoinTest");
    EXPECT_EQ(energy->Energy(), before - 1);
}

TEST_F(MainMenuTest, PopupsThatAreNotThereAreLoggedAndTheMenuStays) {
    LaunchToMainMenu();
    // Points the settings button at a template that doesn't exist. The press still counts as a
    // click and still sends its event; only the popup is missing, and the log says so.
    Answer("set MainMenuCanvas MainMenuController SettingsPopup Popups/Nowhere");
    EXPECT_EQ(Answer("click SettingsBtn"), "ok clicked SettingsBtn");
    EXPECT_TRUE(EventLogged("Settings_Button_MenuScreen"));
    EXPECT_TRUE(Logged("popup \"Popups/Nowhere\" could not be made"));
    EXPECT_EQ(Answer("click StoreBtn"), "ok clicked StoreBtn");
    EXPECT_TRUE(EventLogged("Store_Button_MenuScreen"));
    Answer("frames 1");
    EXPECT_EQ(Answer("scene"), "MainMenu");
}

TEST_F(MainMenuTest, LinkButtonsOpenTheStoreSettingsPages) {
    LaunchToMainMenu();
    struct Case {
        const char* button;
        const char* link;
        const char* event;  // empty: the button sends none
    };
    const Case cases[] = {
        {"RateBtn", "market://details?id=com.longshot.game", "RateUs_Button_MenuScreen"},
        {"MoreGamesBtn", "https://play.example/store/apps/developer?id=Longshot+Studio",
         "More_Button_MenuScreen"},
        {"FacebookBtn", "https://social-one.example/longshot.game", ""},
        {"TwitterBtn", "https://social-two.example/longshot_game", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const auto opened = links().opened().size();
        EXPECT_EQ(Answer(std::string("click ") + c.button), std::string("ok clicked ") + c.button);
        // The recorded links pile up over the run, so the count must grow by exactly one per
        // press. Without that check a button that opened nothing would be compared with the
        // previous button's link.
        ASSERT_EQ(links().opened().size(), opened + 1);
        EXPECT_EQ(links().opened().back(), c.link);
        if (*c.event != '\0') {
            EXPECT_TRUE(EventLogged(c.event));
        }
    }
}

TEST_F(MainMenuTest, ShareOffersTheTitleAndTheStorePageOnTheWeb) {
    LaunchToMainMenu();
    EXPECT_EQ(Answer("click ShareBtn"), "ok clicked ShareBtn");
    // Has to hold before entry 0 is read, and also shows that one press shares once.
    ASSERT_EQ(shares().shared().size(), 1u);
    EXPECT_EQ(shares().shared()[0].title, "Hey, look what a fantastic game I found! Check it out");
    EXPECT_EQ(shares().shared()[0].text,
              "https://play.example/store/apps/details?id=com.longshot.game");
    EXPECT_TRUE(EventLogged("Share_Button_MenuScreen"));
}

class LoadingTest : public FrontFixture {
  protected:
    // Gives the states in picture order, so "inactive/active" means that the second picture is
    // showing.
    std::string Pictures() {
        return Answer("find LoadingPicture0") + "/" + Answer("find LoadingPicture1");
    }
};

// The fixture starts each run with the picture index of a fresh app.
TEST_F(LoadingTest, VisitsAlternateThePicturesStartingWithTheSecond) {
    // The first network always fills, so the banners looked for below can load.
    LaunchToMainMenu({{"first.fill", "always"}});
    Answer("tick 3");  // the ad objects are made
    Answer("load Loading");
    // The picture is already chosen when the load command answers, without a frame, while the
    // LoadingScreen event comes with the first frame. The index starts at 0 and survives scene
    // changes, so the visits show the second picture, then the first, then the second again.
    EXPECT_EQ(Pictures(), "inactive/active");
    EXPECT_EQ(Answer("text LoadingText"), "Loading…");
    Answer("frames 1");
    EXPECT_TRUE(EventLogged("LoadingScreen"));
    const std::string ads = engine().services().Describe();
    EXPECT_NE(ads.find("banner top-right"), std::string::npos) << ads;
    EXPECT_NE(ads.find("banner bottom-right"), std::string::npos) << ads;
    // The loading screen moves on to the mission by itself. Later visits wait in the same way, so
    // each one has run its course before the next load.
    EXPECT_EQ(Answer("wait GamePlay 5").rfind("ok", 0), 0u) << Answer("scene");
    EXPECT_EQ(Answer("scene"), "MainScene1");

    Answer("load Loading");
    EXPECT_EQ(Pictures(), "active/inactive");
    Answer("wait GamePlay 5");
    Answer("load Loading");
    EXPECT_EQ(Pictures(), "inactive/active");
}

TEST_F(LoadingTest, TooFewPicturesShowNoneAndSayWhichIsMissing) {
    Launch();
    GameObject& screen = engine().CreateObject("BareLoading");
    // Added from code, the component has no pictures. On a fresh index the first visit wants
    // picture 1, and that is the one the log reports missing, before any frame has run.
    screen.AddComponent<Loading>();
    EXPECT_TRUE(Logged("Loading on \"BareLoading\": imgs has no picture 1"));
    Answer("frames 1");
    EXPECT_TRUE(EventLogged("LoadingScreen"));  // the mission still loads behind it
}

}  // namespace
}  // namespace longshot::testing
