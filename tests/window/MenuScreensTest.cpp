#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "WindowTestSupport.h"
#include "app/AllComponents.h"
#include "app/AllScenes.h"
#include "app/DesktopFront.h"
#include "app/HeadlessDriver.h"
#include "app/ObjectPath.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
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

// The whole game in a small off-screen window, as `longshot --script` runs it.
class MenuScreensTest : public ::testing::TestWithParam<Screen> {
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

    // The pixels inside the object's widget rect that differ between two frames.
    int ChangedInside(std::string_view path, const Frame& before, const Frame& after) {
        const GameObject* object = ObjectPath(path).Find(driver->engine());
        if (object == nullptr) {
            ADD_FAILURE() << "no " << path;
            return 0;
        }
        const UiLayout layout(driver->engine(), kWidth, kHeight);
        const UiLayout::Entry* entry = layout.Find(*object);
        if (entry == nullptr) {
            ADD_FAILURE() << path << " is not laid out (inactive?)";
            return 0;
        }
        // The layout counts rows from the bottom, frames from the top.
        const int left = std::max(0, static_cast<int>(entry->rect.min.x));
        const int right = std::min(kWidth, static_cast<int>(entry->rect.max.x));
        const int top = std::max(0, kHeight - static_cast<int>(entry->rect.max.y));
        const int bottom = std::min(kHeight, kHeight - static_cast<int>(entry->rect.min.y));
        int changed = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                changed += before.At(x, y) == after.At(x, y) ? 0 : 1;
            }
        }
        return changed;
    }

    TempDir data;
    Log windowLog;
    std::unique_ptr<HeadlessDriver> driver;
    std::unique_ptr<DesktopFront> front;
};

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
        Screen{"MainMenu", {"load MainMenu", "frames 1"}, "MainMenuCanvas", "PlayBtnLabel"}),
    [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace longshot::testing
