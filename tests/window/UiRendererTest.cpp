/*
 * Small widget trees are drawn with OpenGL into a 1280 x 720 window, and the colours of the
 * finished picture are checked at chosen pixels. A test builds widgets under the canvas, calls
 * Draw, and asks At, AnyLit or Region about the result. Those helpers read the copy taken by the
 * last Draw, so any change to a widget needs another Draw before it can be seen. UiSpriteTest
 * works the same way over a grey background instead of a black one.
 */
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

// Over the black background a single channel above 0 is enough to show that something was drawn,
// so even the faint edge of a letter counts.
bool Lit(Rgb pixel) {
    return pixel.r > 0 || pixel.g > 0 || pixel.b > 0;
}

// Widgets drawn in an off-screen window at the layout's reference size, read back pixel by
// pixel (counted from the bottom-left, as the layout counts).
class UiRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The window comes first because the renderer is built on it. A failed assertion here ends
        // SetUp, and the test body is then not run.
        auto opened = Window::Open({}, engine.log());
        ASSERT_TRUE(opened.ok()) << opened.why();
        window = std::move(opened).value();
        renderer = std::make_unique<UiRenderer>(*window, engine.resources(), engine.log());
    }

    // The position is the offset of the widget's centre from its parent's, with y going up. On the
    // canvas, a size of 200 x 100 at (0, 0) covers x 540..740 and y 310..410. A null parent makes
    // the object a root.
    GameObject& Widget(const std::string& name, GameObject* parent, glm::vec2 position,
                       glm::vec2 size) {
        GameObject& object = engine.CreateObject(name);
        object.SetParent(parent, false);
        auto& rect = object.AddComponent<RectTransform>();
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return object;
    }
    // An Image that is given no sprite shows as a flat rectangle in its colour.
    GameObject& Filled(const std::string& name, GameObject* parent, glm::vec2 position,
                       glm::vec2 size, glm::vec4 colour) {
        GameObject& object = Widget(name, parent, position, size);
        object.AddComponent<Image>().SetColor(colour);
        return object;
    }

    // Clearing is done here, before the renderer draws over it. Without it, pixels of an earlier
    // Draw in the same test would still be there and count as lit.
    void Draw(glm::vec3 background = {0, 0, 0}) {
        glClearColor(background.r, background.g, background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer->Draw(engine, kWidth, kHeight);
        frame = Frame::Read(kWidth, kHeight);
    }
    // The frame counts rows from the top and the tests from the bottom: y 10 reads row 720 - 1 -
    // 10 = 709.
    Rgb At(int x, int y) const { return frame.At(x, kHeight - 1 - y); }
    // With `inside` false this searches the whole screen except the rectangle, which is how the
    // tests prove that nothing spills over.
    bool AnyLit(const UiRect& rect, bool inside) const {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // A pixel belongs to the rectangle if its centre does. For x 540..940 that takes
                // in pixel 540, tested at 540.5, and pixel 939, but not 940.
                const bool in = rect.Contains({x + 0.5f, y + 0.5f});
                if (in == inside && Lit(At(x, y))) {
                    return true;
                }
            }
        }
        return false;
    }
    // The pixels row by row from the bottom, with the upper bounds left out. Two results for the
    // same rectangle can be compared directly to see whether the picture changed.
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
    // The window logs to the engine and the renderer uses both, so they are declared in this order
    // and destroyed in reverse, the renderer first.
    Engine engine;
    std::unique_ptr<Window> window;
    std::unique_ptr<UiRenderer> renderer;
    Frame frame;
    // Widget creates the object in `engine`, so this member must stay below it. It is built with
    // the fixture, before SetUp opens the window. Being at the centre with no size, it makes its
    // children's positions count from the middle of the screen.
    GameObject& canvas = Widget("Canvas", nullptr, {0, 0}, {0, 0});
};

// Sprites drawn over a grey background, so black and see-through tell apart.
class UiSpriteTest : public UiRendererTest {
  protected:
    Image& Sprite(const std::string& sprite, glm::vec2 size, glm::vec4 colour = {1, 1, 1, 1}) {
        Image& image = Widget(sprite, &canvas, {0, 0}, size).AddComponent<Image>();
        image.SetSprite(sprite);
        image.SetColor(colour);
        return image;
    }
    // Hides the base class's Draw, so the sprite tests get the grey background without asking for
    // it.
    void Draw() { UiRendererTest::Draw({0.5f, 0.5f, 0.5f}); }
    // Half of 255 is 127.5 and may be stored as either neighbour, so grey is compared with some
    // tolerance, while black and white must match exactly.
    bool Grey(int x, int y) const { return testing::Near(At(x, y), kGrey, 8); }
    bool Black(int x, int y) const { return At(x, y) == Rgb{0, 0, 0}; }
    bool White(int x, int y) const { return At(x, y) == Rgb{255, 255, 255}; }

    static constexpr Rgb kGrey{128, 128, 128};
};

TEST_F(UiSpriteTest, TheScopeBlacksOutAllButItsCircle) {
    Sprite("Scope", {1280, 720});  // a circle 720 across in the middle of the screen
    Draw();
    struct Point {
        const char* name;
        int x;
        int y;
        bool black;
    };
    // The circle's radius is 360. The point (360, 620) is 280 and 260 from the centre, about 382
    // away, so it is outside although it lies in the square around the circle. The point (740,
    // 460) is about 141 away and inside.
    for (const Point& p :
         {Point{"lower left corner", 2, 2, true}, Point{"upper right corner", 1277, 717, true},
          Point{"left of the circle", 270, 360, true},
          Point{"inside the circle's square, diagonally out", 360, 620, true},
          Point{"the centre", 640, 360, false}, Point{"inside, off the lines", 740, 460, false}}) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(Black(p.x, p.y), p.black);
    }
    // Not being black is too little to show a hole, since a white centre would pass as well; the
    // background's grey has to come through.
    EXPECT_TRUE(Grey(640, 360)) << "the centre shows what lies behind";
    EXPECT_TRUE(White(640 - 180, 360)) << "the crosshair in the image's colour";
}

TEST_F(UiSpriteTest, TheReticleIsOnlyItsLines) {
    Sprite("Reticle", {400, 400}, {1, 1, 1, 1});  // x 440..840, y 160..560
    Draw();
    EXPECT_TRUE(Grey(445, 165)) << "a corner stays see-through";
    EXPECT_TRUE(Grey(640, 360)) << "a gap at the centre";
    EXPECT_TRUE(Grey(700, 420)) << "between the lines";
    // The arms are probed 120 pixels out sideways and 90 up and down, beyond the gap at the
    // centre.
    for (const auto& [x, y] : {std::pair{640 - 120, 360}, std::pair{640 + 120, 360},
                               std::pair{640, 360 - 90}, std::pair{640, 360 + 90}}) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        EXPECT_TRUE(White(x, y)) << "each arm of the crosshair";
    }
}

TEST_F(UiSpriteTest, ABulletIconIsAnUprightCartridge) {
    Sprite("BulletIcon", {30, 100}, {1, 1, 1, 1});  // x 625..655, y 310..410
    Draw();
    // This pixel is one in from the upper left corner and stays empty, while the one close to the
    // lower left corner below is filled. Together they show which end is the tip.
    EXPECT_TRUE(Grey(626, 409)) << "the tip is rounded";
    EXPECT_TRUE(White(640, 400)) << "the tip";
    EXPECT_TRUE(White(627, 312)) << "the body is square at its foot";
    EXPECT_TRUE(Grey(640, 373)) << "a line between tip and body";
    EXPECT_TRUE(Grey(622, 340)) << "nothing beside it";
}

TEST_F(UiSpriteTest, ACircleIsAFilledDisc) {
    Sprite("Circle", {200, 100}, {1, 1, 1, 1});  // a disc 100 across at the centre
    // The radius is half the shorter side, 50. A point 45 to the left is in and 55 is out, though
    // the rectangle reaches 100; 45 left and 45 up is about 64 away, so it is out too.
    Draw();
    EXPECT_TRUE(White(640, 360));
    EXPECT_TRUE(White(640 - 45, 360));
    EXPECT_TRUE(Grey(640 - 55, 360)) << "no wider than the rectangle is tall";
    EXPECT_TRUE(Grey(640 - 45, 360 + 45)) << "round, not square";
}

TEST_F(UiSpriteTest, AnUnknownSpriteIsAPlainRectangleWithOneLogLine) {
    for (const char* sprite : {"", "Scoep"}) {
        SCOPED_TRACE(sprite);
        engine.log().Clear();
        Image& first = Sprite(sprite, {200, 100});  // x 540..740
        first.SetFillAmount(0.5f);
        Image& second = Sprite(sprite, {200, 100});
        // The second image stays hidden for the first Draw and joins in the second, so the one log
        // line is tested against both a new frame and a new image with the same name.
        second.gameObject().SetActive(false);
        Draw();
        second.gameObject().SetActive(true);
        // Both images cover the same rectangle. At full width the second would paint over x 720,
        // which has to stay grey; half of x 540..740 ends at 640.
        second.SetFillAmount(0.5f);
        Draw();
        EXPECT_TRUE(White(560, 330)) << "filled from the left";
        EXPECT_TRUE(Grey(720, 330)) << "as far as the fill amount";
        int lines = 0;
        for (const auto& line : engine.log().lines()) {
            lines += line.text.find("\"Scoep\"") != std::string::npos;
        }
        EXPECT_EQ(lines, *sprite == '\0' ? 0 : 1) << "one line per name, not per image or frame";
        // Both images are removed before the next name is tried, so they cannot cover what it
        // draws.
        engine.Destroy(first.gameObject());
        engine.Destroy(second.gameObject());
        engine.Frame();
    }
}

TEST_F(UiRendererTest, ATextIsDrawnInsideItsRectangle) {
    // 400 x 100 at (100, 50) from the centre: x 540..940, y 360..460.
    Text& label = Widget("Title", &canvas, {100, 50}, {400, 100}).AddComponent<Text>();
    label.SetFontSize(48);
    const UiRect rect{{540, 360}, {940, 460}};
    // The second text is too wide for 400 pixels at this size, so it tests that the text is kept
    // in; the first fits.
    for (const char* text : {"Longshot", "A title far too long for its rectangle"}) {
        SCOPED_TRACE(text);
        label.SetText(text);
        Draw();
        // Both checks are needed: a text that was not drawn at all would pass the second one
        // alone.
        EXPECT_TRUE(AnyLit(rect, true));
        EXPECT_FALSE(AnyLit(rect, false));
    }
}

TEST_F(UiRendererTest, ATextSitsWhereItsAlignmentSays) {
    // 400 x 200 at the centre: x 440..840, y 260..460; its quarters tell where the text went.
    Text& label = Widget("Hint", &canvas, {0, 0}, {400, 200}).AddComponent<Text>();
    label.SetFontSize(28);
    label.SetText("Hold");
    const UiRect upperLeft{{440, 360}, {640, 460}}, lowerRight{{640, 260}, {840, 360}};
    struct Case {
        TextAlignment alignment;
        bool upperLeftLit;
    };
    // "Hold" is short enough to fit in one quarter of 200 x 100. Checking that the opposite
    // quarter is dark rules out a text that ignores its alignment and sits across the middle.
    for (const Case& c :
         {Case{TextAlignment::UpperLeft, true}, Case{TextAlignment::LowerRight, false}}) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        label.SetAlignment(c.alignment);
        Draw();
        EXPECT_EQ(AnyLit(upperLeft, true), c.upperLeftLit);
        EXPECT_EQ(AnyLit(lowerRight, true), !c.upperLeftLit);
    }
}

TEST_F(UiRendererTest, ALongTextWrapsDownItsRectangleAndIsCutAtItsFoot) {
    // 300 x 100 at the centre: x 490..790, y 310..410, room for three lines of 28 (the third
    // at 326..354).
    Text& label = Widget("Briefing", &canvas, {0, 0}, {300, 100}).AddComponent<Text>();
    label.SetFontSize(28);
    label.SetAlignment(TextAlignment::UpperLeft);
    label.SetText(
        "Your target leaves the embassy at noon. Wait on the roof until he steps into the "
        "courtyard, then take one clean shot before his guards reach the car.");
    const UiRect rect{{490, 310}, {790, 410}};
    // Lines are counted from the top edge: 410 - 3 * 28 = 326 and 410 - 2 * 28 = 354. A fourth
    // would reach down to 298, past the foot at 310, so it must not show outside.
    const UiRect thirdLine{{490, 326}, {790, 354}};
    Draw();
    EXPECT_TRUE(AnyLit(thirdLine, true)) << "wrapped onto the lines below";
    EXPECT_FALSE(AnyLit(rect, false)) << "nothing beyond the rectangle";
    // Without wrapping, the text stays in the top line, y 382..410, and is far wider than 300
    // pixels, so it now has to be cut at the side instead of the foot.
    label.SetWrap(false);
    Draw();
    EXPECT_FALSE(AnyLit(thirdLine, true)) << "unwrapped it stays on one line";
    EXPECT_FALSE(AnyLit(rect, false));
}

TEST_F(UiRendererTest, EveryLanguagesLettersHaveTheirOwnGlyphs) {
    Text& label = Widget("Letter", &canvas, {0, 0}, {100, 100}).AddComponent<Text>();
    label.SetFontSize(48);
    const UiRect rect{{590, 310}, {690, 410}};
    // Draws one text and returns the pixels of the label's square, so that two letters can be
    // compared by their looks.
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
        // A letter the font lacks would look exactly like the question mark. The comparison with
        // "a" also catches an "ä" drawn without its dots.
        EXPECT_NE(region, missing);
        EXPECT_NE(region, plain);
    }
}

TEST_F(UiRendererTest, APopupIsDrawnAboveItsScreen) {
    const glm::vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    GameObject& screen = Filled("Screen", &canvas, {0, 0}, {1280, 720}, red);
    Filled("PlayBtn", &screen, {0, 0}, {400, 200}, green).AddComponent<Button>();
    // Having no parent, the popup is a second root made after the canvas. Its panel must cover the
    // button although the button lies deeper in its own tree.
    GameObject& popup = Widget("Popup", nullptr, {0, 0}, {0, 0});  // a later root
    Filled("Panel", &popup, {0, 0}, {100, 100}, blue);
    Draw();
    EXPECT_EQ(At(640, 360), (Rgb{0, 0, 255}));  // the popup's panel
    // The button spans x 440..840 and the panel only 590..690, so x 500 shows the button where the
    // popup leaves it free.
    EXPECT_EQ(At(500, 360), (Rgb{0, 255, 0}));  // the button beside it
    EXPECT_EQ(At(10, 10), (Rgb{255, 0, 0}));    // the screen
}

TEST_F(UiRendererTest, ANotInteractableButtonLooksDimmed) {
    Button& button =
        Filled("PlayBtn", &canvas, {0, 0}, {200, 100}, {1, 1, 1, 1}).AddComponent<Button>();
    Draw();
    // The same pixel is read before and after, as its exact shade when enabled does not matter,
    // only that it gets darker.
    const Rgb lively = At(640, 360);
    button.SetInteractable(false);
    Draw();
    const Rgb dimmed = At(640, 360);
    EXPECT_LT(dimmed.r, lively.r);
    // Dimmed must not mean gone: black here would be the bare background.
    EXPECT_TRUE(Lit(dimmed));
}

}  // namespace
}  // namespace longshot
