#include <gtest/gtest.h>

#include <GL/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/window/UiRenderer.h"
#include "platform/window/Window.h"
#include "window/WindowTestSupport.h"

namespace longshot {
namespace {

using testing::Frame;
using testing::Rgb;

bool Lit(Rgb pixel) {
    return pixel.r > 0 || pixel.g > 0 || pixel.b > 0;
}

// Widgets drawn in an off-screen window at the layout's reference size, read back pixel by
// pixel (counted from the bottom-left, as the layout counts).
class UiRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto opened = Window::Open({}, engine.log());
        ASSERT_TRUE(opened.ok()) << opened.why();
        window = std::move(opened).value();
        renderer = std::make_unique<UiRenderer>(*window, engine.resources(), engine.log());
    }

    GameObject& Widget(const std::string& name, GameObject* parent, glm::vec2 position,
                       glm::vec2 size) {
        GameObject& object = engine.CreateObject(name);
        object.SetParent(parent, false);
        auto& rect = object.AddComponent<RectTransform>();
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return object;
    }
    GameObject& Filled(const std::string& name, GameObject* parent, glm::vec2 position,
                       glm::vec2 size, glm::vec4 colour) {
        GameObject& object = Widget(name, parent, position, size);
        object.AddComponent<Image>().SetColor(colour);
        return object;
    }

    void Draw() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer->Draw(engine, kWidth, kHeight);
        frame = Frame::Read(kWidth, kHeight);
    }
    Rgb At(int x, int y) const { return frame.At(x, kHeight - 1 - y); }
    bool AnyLit(const UiRect& rect, bool inside) const {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool in = rect.Contains({x + 0.5f, y + 0.5f});
                if (in == inside && Lit(At(x, y))) {
                    return true;
                }
            }
        }
        return false;
    }
    std::vector<Rgb> Region(const UiRect& rect) const {
        std::vector<Rgb> region;
        for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); ++y) {
            for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x) {
                region.push_back(At(x, y));
            }
        }
        return region;
    }

    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    Engine engine;
    std::unique_ptr<Window> window;
    std::unique_ptr<UiRenderer> renderer;
    Frame frame;
    GameObject& canvas = Widget("Canvas", nullptr, {0, 0}, {0, 0});
};

TEST_F(UiRendererTest, ATextIsDrawnInsideItsRectangle) {
    // 400 x 100 at (100, 50) from the centre: x 540..940, y 360..460.
    Text& label = Widget("Title", &canvas, {100, 50}, {400, 100}).AddComponent<Text>();
    label.SetFontSize(48);
    const UiRect rect{{540, 360}, {940, 460}};
    for (const char* text : {"Longshot", "A title far too long for its rectangle"}) {
        SCOPED_TRACE(text);
        label.SetText(text);
        Draw();
        EXPECT_TRUE(AnyLit(rect, true));
        EXPECT_FALSE(AnyLit(rect, false));
    }
}

TEST_F(UiRendererTest, EveryLanguagesLettersHaveTheirOwnGlyphs) {
    Text& label = Widget("Letter", &canvas, {0, 0}, {100, 100}).AddComponent<Text>();
    label.SetFontSize(48);
    const UiRect rect{{590, 310}, {690, 410}};
    auto drawn = [&](const std::string& text) {
        label.SetText(text);
        Draw();
        return Region(rect);
    };
    const auto missing = drawn("?");  // what a letter outside the font's ranges becomes
    const auto plain = drawn("a");
    for (const char* letter : {"ä", "ß", "ñ", "¿", "é"}) {
        SCOPED_TRACE(letter);
        const auto region = drawn(letter);
        EXPECT_NE(region, missing);
        EXPECT_NE(region, plain);
    }
}

TEST_F(UiRendererTest, APopupIsDrawnAboveItsScreen) {
    const glm::vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    GameObject& screen = Filled("Screen", &canvas, {0, 0}, {1280, 720}, red);
    Filled("PlayBtn", &screen, {0, 0}, {400, 200}, green).AddComponent<Button>();
    GameObject& popup = Widget("Popup", nullptr, {0, 0}, {0, 0});  // a later root
    Filled("Panel", &popup, {0, 0}, {100, 100}, blue);
    Draw();
    EXPECT_EQ(At(640, 360), (Rgb{0, 0, 255}));  // the popup's panel
    EXPECT_EQ(At(500, 360), (Rgb{0, 255, 0}));  // the button beside it
    EXPECT_EQ(At(10, 10), (Rgb{255, 0, 0}));    // the screen
}

TEST_F(UiRendererTest, ANotInteractableButtonLooksDimmed) {
    Button& button =
        Filled("PlayBtn", &canvas, {0, 0}, {200, 100}, {1, 1, 1, 1}).AddComponent<Button>();
    Draw();
    const Rgb lively = At(640, 360);
    button.SetInteractable(false);
    Draw();
    const Rgb dimmed = At(640, 360);
    EXPECT_LT(dimmed.r, lively.r);
    EXPECT_TRUE(Lit(dimmed));
}

}  // namespace
}  // namespace longshot
