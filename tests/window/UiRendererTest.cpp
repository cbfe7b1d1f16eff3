#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdint>
#include <cstdlib>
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

namespace longshot {
namespace {

struct Pixel {
    std::uint8_t r, g, b, a;
    bool lit() const { return r > 0 || g > 0 || b > 0; }
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

// Widgets drawn in an off-screen window, read back pixel by pixel (from the bottom-left, as the
// layout counts).
class UiRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        auto opened = Window::Open({}, engine.log());
        if (!opened) {
            GTEST_SKIP() << "no window here: " << opened.why();
        }
        window = std::move(*opened);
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
        pixels.assign(static_cast<std::size_t>(kWidth) * kHeight, Pixel{});
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * kWidth + x]; }
    bool AnyLit(const UiRect& rect, bool inside) const {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool in = rect.Contains({x + 0.5f, y + 0.5f});
                if (in == inside && At(x, y).lit()) {
                    return true;
                }
            }
        }
        return false;
    }
    std::vector<Pixel> Region(const UiRect& rect) const {
        std::vector<Pixel> region;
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
    std::vector<Pixel> pixels;
    GameObject& canvas = Widget("Canvas", nullptr, {0, 0}, {0, 0});
};

TEST_F(UiRendererTest, ATextIsDrawnInsideItsRectangle) {
    // 400 x 100 at (100, 50) from the centre: x 540..940, y 360..460.
    Text& label = Widget("Title", &canvas, {100, 50}, {400, 100}).AddComponent<Text>();
    label.SetText("Longshot");
    label.SetFontSize(48);
    Draw();
    const UiRect rect{{540, 360}, {940, 460}};
    EXPECT_TRUE(AnyLit(rect, true));
    EXPECT_FALSE(AnyLit(rect, false));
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
    EXPECT_EQ(At(640, 360), (Pixel{0, 0, 255, 255}));  // the popup's panel
    EXPECT_EQ(At(500, 360), (Pixel{0, 255, 0, 255}));  // the button beside it
    EXPECT_EQ(At(10, 10), (Pixel{255, 0, 0, 255}));    // the screen
}

TEST_F(UiRendererTest, ANotInteractableButtonLooksDimmed) {
    Button& button =
        Filled("PlayBtn", &canvas, {0, 0}, {200, 100}, {1, 1, 1, 1}).AddComponent<Button>();
    Draw();
    const Pixel lively = At(640, 360);
    button.SetInteractable(false);
    Draw();
    const Pixel dimmed = At(640, 360);
    EXPECT_LT(dimmed.r, lively.r);
    EXPECT_TRUE(dimmed.lit());
}

}  // namespace
}  // namespace longshot
