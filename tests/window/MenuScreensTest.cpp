#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "WindowTestSupport.h"
#include "app/AllComponents.h"
#include "app/AllScenes.h"
#include "app/DesktopFront.h"
#include "app/HeadlessDriver.h"
#include "app/ObjectPath.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/UiLayout.h"
#include "support/TempDir.h"

namespace longshot::testing {
namespace {

// One screen or popup as a player reaches it, and a label of it that shows it is drawn.
struct Screen {
    const char* name;
    std::vector<std::string> steps;  // driver lines from the first frame on
    const char* shown;               // the object that must be active once there
    const char* label;               // a Text on it
    bool localised = true;           // whether its label reads differently in German
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kGerman = 2;
constexpr double kFrame = 1.0 / 60;

struct Box {
    int left;
    int top;
    int right;
    int bottom;
};

// The whole game in a small off-screen window, as `longshot --script` runs it.
class MenuWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        Window::Settings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        Result<std::unique_ptr<Window>> opened = Window::Open(settings, windowLog);
        ASSERT_TRUE(opened.ok()) << opened.why();
        DriverSettings game;
        game.registerComponents = &RegisterAllComponents;
        game.registerScenes = &RegisterAllScenes;
        game.bootScene = "Splash";
        game.dataDir = data.path();
        game.adOverrides = adOverrides;
        game.wallClockStart =
            std::chrono::local_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{9};
        driver = std::make_unique<HeadlessDriver>(std::move(game));
        front = std::make_unique<DesktopFront>(*driver, std::move(opened).value());
    }

    std::string Answer(std::string_view line) { return driver->Execute(line).value_or("<none>"); }

    Frame Drawn() {
        front->Draw();
        return Frame::Read(kWidth, kHeight);
    }

    // The object's widget rect, in window pixels from the top-left; none when it is not laid
    // out.
    std::optional<Box> BoxOf(std::string_view path) {
        const GameObject* object = ObjectPath(path).Find(driver->engine());
        if (object == nullptr) {
            ADD_FAILURE() << "no " << path;
            return std::nullopt;
        }
        const UiLayout layout(driver->engine(), kWidth, kHeight);
        const UiLayout::Entry* entry = layout.Find(*object);
        if (entry == nullptr) {
            ADD_FAILURE() << path << " is not laid out (inactive?)";
            return std::nullopt;
        }
        // The layout counts rows from the bottom, the window from the top.
        return Box{std::max(0, static_cast<int>(entry->rect.min.x)),
                   std::max(0, kHeight - static_cast<int>(entry->rect.max.y)),
                   std::min(kWidth, static_cast<int>(entry->rect.max.x)),
                   std::min(kHeight, kHeight - static_cast<int>(entry->rect.min.y))};
    }

    // A left click in the middle of the widget, as the window hears it: the press on one
    // real-clock frame, the release on the next.
    void ClickWithTheMouse(std::string_view path) {
        const std::optional<Box> box = BoxOf(path);
        if (!box) {
            return;
        }
        const int x = (box->left + box->right) / 2;
        const int y = (box->top + box->bottom) / 2;
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
            SDL_PushEvent(&event);
            front->PlayFrame(kFrame);
        }
    }

    // Real-clock frames until the scene is the one asked for, for `seconds` at most.
    bool PlayUntilScene(std::string_view scene, double seconds) {
        for (double played = 0; played < seconds; played += kFrame) {
            if (driver->engine().scenes().activeScene() == scene) {
                return true;
            }
            front->PlayFrame(kFrame);
        }
        return driver->engine().scenes().activeScene() == scene;
    }

    // The pixels inside the object's widget rect that differ between two frames.
    int ChangedInside(std::string_view path, const Frame& before, const Frame& after) {
        const std::optional<Box> box = BoxOf(path);
        if (!box) {
            return 0;
        }
        int changed = 0;
        for (int y = box->top; y < box->bottom; ++y) {
            for (int x = box->left; x < box->right; ++x) {
                changed += before.At(x, y) == after.At(x, y) ? 0 : 1;
            }
        }
        return changed;
    }

    // Ads settings over the packaged ones, for a fixture to set before SetUp.
    std::vector<std::pair<std::string, std::string>> adOverrides;
    TempDir data;
    Log windowLog;
    std::unique_ptr<HeadlessDriver> driver;
    std::unique_ptr<DesktopFront> front;
};

class MenuScreensTest : public MenuWindow, public ::testing::WithParamInterface<Screen> {};

// Every screen drawn in English, then in German after a live switch: the label follows the
// language and shows in its place, above whatever lies under it.
TEST_P(MenuScreensTest, IsDrawnInEnglishAndInGerman) {
    const Screen& screen = GetParam();
    Answer("frames 1");
    for (const std::string& step : screen.steps) {
        SCOPED_TRACE(step);
        const std::string answer = Answer(step);
        ASSERT_FALSE(answer.starts_with("error")) << answer;
    }
    ASSERT_EQ(Answer(std::string("find ") + screen.shown).substr(0, 6), "active");
    const Frame english = Drawn();
    EXPECT_GE(english.DistinctColours(4), 4) << "more than a background";
    const std::string englishText = Answer(std::string("text ") + screen.label);

    ASSERT_EQ(Answer("call MainParent LanguageManager ChangeLanguage " + std::to_string(kGerman)),
              "ok called LanguageManager.ChangeLanguage");
    Answer("frames 1");
    const Frame german = Drawn();
    const std::string germanText = Answer(std::string("text ") + screen.label);
    if (screen.localised) {
        EXPECT_NE(germanText, englishText) << "the label follows the language";
        EXPECT_GT(ChangedInside(screen.label, english, german), 0) << "and is drawn anew";
    }

    ASSERT_EQ(Answer(std::string("set ") + screen.label + " Text text -"), "-");
    EXPECT_GT(ChangedInside(screen.label, german, Drawn()), 0)
        << screen.label << " is drawn where it is laid out, not hidden";
}

INSTANTIATE_TEST_SUITE_P(
    Menus, MenuScreensTest,
    ::testing::Values(
        Screen{"Splash", {}, "SplashCanvas", "TitleText", false},
        Screen{"MainMenu", {"load MainMenu", "frames 1"}, "MainMenuCanvas", "PlayBtnLabel"},
        Screen{"ExitPopup",
               {"load MainMenu", "frames 1", "click ExitBtn", "frames 1"},
               "ExitPopup",
               "ExitPopup/Panel/ExitQuestion"},
        Screen{"Loading", {"load Loading"}, "LoadingCanvas", "LoadingText"},
        Screen{"SettingsPopup",
               {"load MainMenu", "frames 1", "click SettingsBtn", "frames 1"},
               "SettingsPopup",
               "SettingsPopup/Panel/MusicLabel"},
        Screen{"StorePopup",
               {"load MainMenu", "frames 1", "click StoreBtn", "frames 1"},
               "StorePopup/Panel/winFree",
               "StorePopup/Panel/winFree/CoinVideoBtn/CoinVideoBtnLabel"},
        Screen{"ExchangePopup",
               {"load MainMenu", "frames 1", "click StoreBtn", "frames 1",
                "click StorePopup/Panel/ExchangeBtn", "frames 1"},
               "ExchangePopup",
               "ExchangePopup/Panel/RateText"},
        Screen{"EnergyBuyPopup",
               {"load MainMenu", "frames 1", "call MainParent EnergyManager PlayGame",
                "click EnergyPlusBtn", "frames 1"},
               "EnergyBuyPopup",
               "EnergyBuyPopup/Panel/BuyEnergyBtn/BuyEnergyBtnLabel"},
        Screen{"DailyRewardPopup",
               {"load MainMenu", "frames 1", "click DailyRewardBtn", "frames 1"},
               "DailyRewardPopup",
               "DailyRewardPopup/Panel/TitleText"},
        Screen{"MissionScreen", {"load MissionScreen", "frames 2"}, "MissionDetail", "LevelHeader"},
        Screen{"DamageAlertPopup",
               {"load MissionScreen", "frames 1",
                "call MissionScreenController MissionScreenController DamageRecommendedBtnClicked",
                "frames 1"},
               "DamageAlertPopup",
               "DamageAlertPopup/Panel/MessageText"},
        Screen{"WeaponScreen", {"load WeaponScreen", "frames 1"}, "BottomMenuPanel", "DragHint"},
        Screen{"WeaponList",
               {"load WeaponScreen", "frames 1", "click WeaponsBtn", "click Weapon1", "frames 1"},
               "btnBuy",
               "BuyTitle"},
        Screen{"UpgradePanel",
               {"load WeaponScreen", "frames 1", "click UpgradeBtn", "frames 1"},
               "UpgradeMenuPanel",
               "MuzzleBtnLabel"}),
    [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

// The weapon is drawn in 3D behind the widgets, and turns with the horizontal axis.
TEST_F(MenuWindow, TheWeaponScreenShowsItsPreviewModelTurning) {
    Answer("frames 1");
    ASSERT_EQ(Answer("load WeaponScreen"), "ok scene WeaponScreen");
    Answer("tick 1");
    const std::string model = Answer("get WeaponScreen WeaponsScreenController SelectedWeapon");
    ASSERT_NE(model, "null");
    const Frame front = Drawn();
    Answer("axis Horizontal 1");
    Answer("tick 0.5");
    Answer("axis Horizontal 0");
    Answer("tick 2");
    const Frame turned = Drawn();
    EXPECT_GT(turned.DifferentPixelsNear(front, kWidth / 2, kHeight / 2, kHeight / 4), 0)
        << "the model turned";
    ASSERT_EQ(Answer("set " + model + " GameObject active false"), "false");
    EXPECT_GT(turned.DifferentPixelsNear(Drawn(), kWidth / 2, kHeight / 2, kHeight / 4), 50)
        << "the model is drawn in the middle of the screen";
}

// No network ever has a video to show.
class UnfilledAdsWindow : public MenuWindow {
  protected:
    UnfilledAdsWindow() { adOverrides = {{"first.fill", "never"}, {"second.fill", "never"}}; }
};

// Asking for a video no network can fill shows the alert in the language of the moment.
TEST_F(UnfilledAdsWindow, TheVideoAlertIsDrawnInEnglishAndInGerman) {
    Answer("frames 1");
    ASSERT_EQ(Answer("load MainMenu"), "ok scene MainMenu");
    Answer("tick 4");
    ASSERT_EQ(Answer("click WatchVideoBtn"), "ok clicked WatchVideoBtn");
    ASSERT_TRUE(Answer("wait VideoAdAlertPopup 3").starts_with("ok"));
    const std::string message = "VideoAdAlertPopup/Panel/MessageText";
    const Frame english = Drawn();
    const std::string englishText = Answer("text " + message);
    Answer("call MainParent LanguageManager ChangeLanguage " + std::to_string(kGerman));
    Answer("frames 1");
    const Frame german = Drawn();
    EXPECT_NE(Answer("text " + message), englishText);
    EXPECT_GT(ChangedInside(message, english, german), 0);
}

// The road a player walks with the mouse, each button pressed where it is drawn.
TEST_F(MenuWindow, ThePlayerWalksTheMenusWithTheMouse) {
    ASSERT_TRUE(PlayUntilScene("MainMenu", 5));
    // A screen's Starts run on its first frame; its buttons answer from then on.
    front->PlayFrame(kFrame);
    ClickWithTheMouse("PlayBtn");
    ASSERT_TRUE(PlayUntilScene("WeaponScreen", 5));
    front->PlayFrame(kFrame);

    // An unowned weapon inspected in the list and bought with exactly its price.
    ClickWithTheMouse("WeaponsBtn");
    ClickWithTheMouse("Weapon1");
    ASSERT_EQ(Answer("find btnBuy"), "active");
    Answer("set MainParent CoinManager Coin " + Answer("text txtBtnCash"));
    ClickWithTheMouse("CashBtn");
    EXPECT_EQ(Answer("get MainParent CoinManager Coin"), "0");
    EXPECT_EQ(Answer("get MainParent WeaponsManager SelectedWeapon.Name"), "Halden-SR");
    ClickWithTheMouse("BackBtn");
    ClickWithTheMouse("NextBtn");
    ASSERT_TRUE(PlayUntilScene("MissionScreen", 5));
    front->PlayFrame(kFrame);
    ClickWithTheMouse("StartBtn");
    ASSERT_TRUE(PlayUntilScene("Loading", 5));
    ASSERT_TRUE(PlayUntilScene("MainScene1", 5));

    // The briefing's start by mouse; the shot through the look input, as `aim` and `fire` do.
    ASSERT_TRUE(Answer("wait StartBtn 15").starts_with("ok"));
    Answer("tick 10");
    ClickWithTheMouse("StartBtn");
    Answer("tick 1");
    ASSERT_TRUE(Answer("aim Target1 head").starts_with("ok aimed"));
    ASSERT_TRUE(Answer("fire").starts_with("hit Target1 head, killed"));
    ASSERT_TRUE(Answer("wait SuccessMissionsBtn 30").starts_with("ok"));
    ClickWithTheMouse("SuccessMissionsBtn");
    ASSERT_TRUE(PlayUntilScene("MissionScreen", 5));
    front->PlayFrame(kFrame);
    EXPECT_EQ(Answer("text LevelNumberText"), "2/3") << "the next mission, the first one done";
    ClickWithTheMouse("LevelBack");
    EXPECT_EQ(Answer("find CompletedText"), "active");
}

}  // namespace
}  // namespace longshot::testing
