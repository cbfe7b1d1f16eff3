/*
 * Runs the real game in an off-screen window and checks the pixels it draws as well as its
 * answers. Text commands go to HeadlessDriver, which moves the game on, while DesktopFront draws
 * the driver's engine into the window and Drawn reads the frame back. Game time moves with
 * commands such as tick, so two draws with no such command between them show the same moment.
 * Several checks rest on that: draw, change one thing, draw again and look for a difference near
 * one place.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <memory>
#include <sstream>
#include <string>

#include "WindowTestSupport.h"
#include "app/AllComponents.h"
#include "app/AllScenes.h"
#include "app/DesktopFront.h"
#include "app/HeadlessDriver.h"
#include "menus/ExitPopupController.h"
#include "menus/FrontScenes.h"
#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/window/CameraView.h"
#include "support/TempDir.h"

namespace longshot::testing {
namespace {

// The whole game in a small off-screen window, as `longshot --script` runs it.
class DesktopFrontTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    // In SetUp and not the constructor because ASSERT macros need a function that returns void; a
    // fatal failure here skips the test body.
    void SetUp() override {
        Window::Settings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        Result<std::unique_ptr<Window>> opened = Window::Open(settings, windowLog);
        ASSERT_TRUE(opened.ok()) << opened.why();
        driver = std::make_unique<HeadlessDriver>(GameSettings());
        front = std::make_unique<DesktopFront>(*driver, std::move(opened).value());
    }

    DriverSettings GameSettings() const {
        DriverSettings settings;
        settings.registerComponents = &RegisterAllComponents;
        settings.registerScenes = &RegisterAllScenes;
        settings.bootScene = std::string(kSplashScene);
        settings.dataDir = data.path();
        settings.wallClockStart =
            std::chrono::local_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{9};
        return settings;
    }

    // A command with no answer yields a placeholder, so a comparison fails visibly instead of
    // reading an empty optional.
    std::string Answer(std::string_view line) { return driver->Execute(line).value_or("<none>"); }
    // The managers come with the first frame; the mission's first seconds then pass.
    void OpenMission(const char* seconds) {
        Answer("frames 1");
        ASSERT_EQ(Answer("mission 0 0 0"), "ok mission 0/0/0 in scene MainScene1");
        Answer(std::string("tick ") + seconds);
    }

    Frame Drawn() {
        front->Draw();
        return Frame::Read(kWidth, kHeight);
    }

    TempDir data;
    Log windowLog;
    // Declared after data and windowLog and before front, so destruction runs from the front to
    // the driver and then to the log and folder they were given.
    std::unique_ptr<HeadlessDriver> driver;
    std::unique_ptr<DesktopFront> front;
};

TEST_F(DesktopFrontTest, TheScreenshotCommandSavesTheFrameTopRowFirst) {
    OpenMission("1");
    // The space in the name checks that the command takes the rest of the line as one path.
    const std::filesystem::path file = data.path() / "a shot.png";
    EXPECT_EQ(Answer("screenshot " + file.string()), "ok screenshot " + file.string());

    int width = 0;
    int height = 0;
    int channels = 0;
    // Asks for 3 channels per pixel, whatever the file holds, which the index below relies on.
    stbi_uc* png = stbi_load(file.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(png, nullptr) << file;
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    const Frame frame = Drawn();
    for (const auto& [x, y] : {std::pair{0, 0}, {kWidth - 1, kHeight - 1}, {kWidth / 2, 10}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        // Rows are counted from the top: pixel (639, 359) starts at byte (359 * 640 + 639) * 3 =
        // 691197.
        const stbi_uc* pixel = png + (static_cast<std::size_t>(y) * width + x) * 3;
        EXPECT_EQ((Rgb{pixel[0], pixel[1], pixel[2]}), frame.At(x, y));
    }
    stbi_image_free(png);
}

TEST_F(DesktopFrontTest, AScreenshotThatCannotBeSavedSaysWhy) {
    struct Case {
        std::string line;
        std::string answer;
    };
    const std::string missing = (data.path() / "no such folder" / "shot.png").string();
    for (const Case& c : {Case{"screenshot", "error: usage: screenshot FILE"},
                          Case{"screenshot " + missing, "error: could not write " + missing},
                          Case{"screenshot " + data.path().string(),
                               "error: could not write " + data.path().string()}}) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Answer(c.line), c.answer);
    }
    EXPECT_EQ(Answer("scene"), "Splash") << "the run goes on";
}

TEST_F(DesktopFrontTest, TheMissionSceneIsDrawnWithItsFiguresWhereTheCameraSeesThem) {
    OpenMission("3");
    const Frame shown = Drawn();
    EXPECT_GE(shown.DistinctColours(8), 8) << "sky, ground, buildings and figures";

    GameObject* target = driver->engine().Find("Target1");
    ASSERT_NE(target, nullptr);
    auto* figure = target->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_NE(figure, nullptr);
    Log viewLog;
    const auto look = CameraView(viewLog).Look(driver->engine(), kWidth, kHeight);
    ASSERT_TRUE(look.has_value());
    // The point lies 1.2 units up in the figure's local space and is taken to the world, then to
    // clip space.
    const glm::vec4 clip =
        look->viewProjection * glm::vec4(figure->transform().TransformPoint({0, 1.2f, 0}), 1);
    // Must hold before the divide: a point behind the camera could still give plausible
    // coordinates.
    ASSERT_GT(clip.w, 0) << "the target is in front of the camera";
    // After the divide both axes run from -1 to 1 across the view. The middle (0, 0) lands on
    // pixel (320, 180), and y is turned round because clip space points up while rows count down.
    const int x = static_cast<int>((clip.x / clip.w + 1) / 2 * kWidth);
    const int y = static_cast<int>((1 - clip.y / clip.w) / 2 * kHeight);
    ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << x << "," << y;

    // Nothing ticks between the two draws, so hiding the figure is the one change that can alter
    // pixels.
    figure->gameObject().SetActive(false);
    const Frame hidden = Drawn();
    EXPECT_GT(shown.DifferentPixelsNear(hidden, x, y, 2), 0)
        << "the target drawn at " << x << "," << y;
    EXPECT_EQ(shown.DifferentPixelsNear(hidden, kWidth / 8, kHeight / 8, 2), 0) << "and only there";
}

TEST_F(DesktopFrontTest, TheGameAskingToQuitEndsTheWindowedRunAfterTheScript) {
    driver->engine().CreateObject("QuitAsker").AddComponent<ExitPopupController>();
    // The call raises the quit request, and the expected output has no answer for the scene line
    // after it.
    std::istringstream script("frames 1\ncall QuitAsker ExitPopupController YesExit\nscene\n");
    std::ostringstream out;
    // Play on the real clock would go on until the window closes: the request ends it first.
    EXPECT_EQ(front->Run(&script, out), 0);
    EXPECT_EQ(out.str(), "ok 1 frame\nok called ExitPopupController.YesExit\n");
    EXPECT_TRUE(driver->quitRequested());
}

TEST_F(DesktopFrontTest, TheSplashAndTheMainMenuAreDrawn) {
    struct Case {
        const char* scene;
        const char* line;
    };
    // Both cases share one run, so their order matters: one frame shows the boot scene, and 5 more
    // seconds lead on to the menu.
    for (const Case& c : {Case{"Splash", "frames 1"}, Case{"MainMenu", "tick 5"}}) {
        SCOPED_TRACE(c.scene);
        Answer(c.line);
        EXPECT_EQ(Answer("scene"), c.scene);
        EXPECT_GE(Drawn().DistinctColours(4), 4);
    }
}

TEST_F(DesktopFrontTest, ASniperMissionIsDrawnFromTheBriefingToTheSuccessPanel) {
    const Rgb black{0, 0, 0};
    OpenMission("10");  // the fly-in has reached its anchor: the briefing waits, frozen
    ASSERT_EQ(Answer("find winInstruction"), "active");
    const Frame briefing = Drawn();
    // An empty part of the briefing window, left of the start control: the dark panel.
    EXPECT_TRUE(Near(briefing.At(150, 327), Rgb{22, 27, 35}, 14));
    // Replacing the text and drawing again shows that the pixels there came from this text,
    // without knowing the colour of its letters.
    ASSERT_EQ(Answer("set MainHeader Text text -"), "-");
    EXPECT_GT(briefing.DifferentPixelsNear(Drawn(), kWidth / 2, 215, 12), 0)
        << "the mission's name is written at the window's head";

    ASSERT_EQ(Answer("click StartBtn"), "ok clicked StartBtn");
    Answer("tick 1");
    ASSERT_EQ(Answer("slider ZoomSlider 4"), "4");
    Answer("frames 2");
    ASSERT_TRUE(Answer("aim Target1 head").starts_with("ok aimed at Target1 head"));
    const Frame scoped = Drawn();
    EXPECT_EQ(scoped.At(2, 2), black) << "the scope blacks out the corners";
    EXPECT_EQ(scoped.At(kWidth - 3, kHeight / 2), black);
    EXPECT_GE(scoped.DistinctColours(4), 4) << "and shows the world inside its circle";

    const std::string fired = Answer("fire");
    ASSERT_TRUE(fired.starts_with("hit Target1 head, killed")) << fired;
    Answer("tick 1");
    const Frame flight = Drawn();
    const GameObject* bulletCam = driver->engine().Find("BulletCam");
    ASSERT_NE(bulletCam, nullptr);
    EXPECT_EQ(CameraView::Choose(driver->engine()), bulletCam->GetComponent<Camera>())
        << "the flight is seen from the bullet camera";
    EXPECT_NE(flight.At(2, 2), black) << "without the scope";
    // The scoped frame serves as the comparison, taken while the fire button was still shown.
    EXPECT_GT(flight.DifferentPixelsNear(scoped, 575, 290, 6), 0) << "and without the fire button";

    ASSERT_TRUE(Answer("wait SuccessPanel 30").starts_with("ok"));
    const Frame success = Drawn();
    ASSERT_EQ(Answer("text RewardText"), "150");
    // The amount is checked before it is overwritten for the same replace-and-redraw test.
    ASSERT_EQ(Answer("set RewardText Text text -"), "-");
    EXPECT_GT(success.DifferentPixelsNear(Drawn(), 436, 155, 10), 0)
        << "the success panel shows the reward it paid";
}

}  // namespace
}  // namespace longshot::testing
