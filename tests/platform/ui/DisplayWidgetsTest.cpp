/*
 * Checks RectTransform, Text and Image from two sides: the C++ accessors that game code calls, and
 * the reflected field table that reads and writes the same state as text. WidgetFields resolves a
 * field name to a slot and then formats or parses through it. Tests that write by text read back
 * through the accessors, so they show that both sides reach one state. Two kinds of bad input are
 * kept apart: a number out of range may be clamped in silence, while a refused one leaves the old
 * value and a log line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/reflect/FieldTable.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace longshot {
namespace {

// The driver's view of a widget: fields read and written as text.
template <typename T>
class WidgetFields {
  public:
    explicit WidgetFields(T& widget) : widget_(widget) {}

    // An unknown name yields the reason it did not resolve in place of a value, so a failing
    // comparison prints the cause.
    std::string Get(std::string_view name) const {
        const auto slot = ResolveFieldPath(T::Fields(), &widget_, name);
        return slot ? FormatField(*slot->field, slot->owner) : slot.why();
    }
    // Returns an empty string on success. An unresolved name and a text that does not parse both
    // come back as a reason, so one comparison with "" covers both.
    std::string Set(std::string_view name, std::string_view text) {
        const auto slot = ResolveFieldPath(T::Fields(), &widget_, name);
        return slot ? SetFieldFromText(*slot->field, slot->owner, text).why() : slot.why();
    }

  private:
    // Held by reference and not owned; the widget must outlive this view, which is why each test
    // declares its engine first.
    T& widget_;
};

TEST(RectTransformTest, StartsCentredAtAHundredPixelsSquare) {
    Engine engine;
    WidgetFields fields(engine.CreateObject("Panel").AddComponent<RectTransform>());

    EXPECT_EQ(fields.Get("anchorMin"), "(0.5, 0.5)");
    EXPECT_EQ(fields.Get("anchorMax"), "(0.5, 0.5)");
    EXPECT_EQ(fields.Get("anchoredPosition"), "(0, 0)");
    EXPECT_EQ(fields.Get("sizeDelta"), "(100, 100)");
    EXPECT_EQ(fields.Get("pivot"), "(0.5, 0.5)");
}

TEST(RectTransformTest, FieldsWriteTheMembers) {
    Engine engine;
    auto& rect = engine.CreateObject("Panel").AddComponent<RectTransform>();
    WidgetFields fields(rect);

    EXPECT_EQ(fields.Set("anchorMin", "(0, 0)"), "");
    // The parentheses that Get prints are optional when writing.
    EXPECT_EQ(fields.Set("sizeDelta", "320, 48"), "");

    EXPECT_EQ(rect.anchorMin, glm::vec2(0, 0));
    EXPECT_EQ(rect.sizeDelta, glm::vec2(320, 48));
    // Three numbers do not fit a two-part vector, so the write must report a reason.
    EXPECT_NE(fields.Set("pivot", "1 2 3"), "");
}

TEST(TextTest, FieldsWriteTheProperties) {
    Engine engine;
    auto& text = engine.CreateObject("Score").AddComponent<Text>();
    WidgetFields fields(text);

    EXPECT_EQ(fields.Get("color"), "(1, 1, 1, 1)");
    EXPECT_EQ(fields.Get("fontSize"), "14");
    EXPECT_EQ(fields.Set("text", "Headshot!"), "");
    EXPECT_EQ(fields.Set("color", "(1, 0, 0, 1)"), "");
    EXPECT_EQ(fields.Set("fontSize", "32"), "");

    EXPECT_EQ(text.text(), "Headshot!");
    EXPECT_EQ(text.color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(text.fontSize(), 32);
}

TEST(TextTest, AlignmentIsReadAndWrittenByName) {
    Engine engine;
    auto& text = engine.CreateObject("Briefing").AddComponent<Text>();
    WidgetFields fields(text);

    EXPECT_EQ(fields.Get("alignment"), "MiddleCenter");
    EXPECT_EQ(fields.Get("wrap"), "true");
    EXPECT_EQ(fields.Set("alignment", "LowerRight"), "");
    EXPECT_EQ(fields.Set("wrap", "false"), "");
    EXPECT_EQ(text.alignment(), TextAlignment::LowerRight);
    EXPECT_FALSE(text.wrap());

    // Part of an enumerator's name is not enough: "Middle" matches none exactly, and the earlier
    // LowerRight has to survive the failed write.
    EXPECT_NE(fields.Set("alignment", "Middle"), "");
    EXPECT_EQ(text.alignment(), TextAlignment::LowerRight);
}

TEST(TextTest, FontSizeBelowOneIsRefusedWithALogLine) {
    for (int size : {0, -5}) {
        SCOPED_TRACE(size);
        Engine engine;
        auto& text = engine.CreateObject("Score").AddComponent<Text>();
        // Starts from 20 and not the default 14, so a refusal that reset the size to its default
        // would show up as well.
        text.SetFontSize(20);

        text.SetFontSize(size);

        EXPECT_EQ(text.fontSize(), 20);
        EXPECT_TRUE(
            engine.log().Contains("Text \"Score\" refused font size " + std::to_string(size)));
    }
}

TEST(ImageTest, FillAmountIsClampedIntoZeroToOne) {
    struct Case {
        float set;
        float stored;
    };
    // The range includes both ends: 0 and 1 are stored as given, while 1.5 becomes 1 and -0.5
    // becomes 0.
    const Case cases[] = {{0.25f, 0.25f}, {-0.5f, 0}, {1.5f, 1}, {0, 0}, {1, 1}};
    Engine engine;
    auto& image = engine.CreateObject("ReloadRing").AddComponent<Image>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        image.SetFillAmount(c.set);
        EXPECT_EQ(image.fillAmount(), c.stored);
    }
    // Clamping is silent; a log line is kept for input that is refused.
    EXPECT_TRUE(engine.log().lines().empty());
}

TEST(ImageTest, NotANumberFillIsRefusedWithALogLine) {
    Engine engine;
    auto& image = engine.CreateObject("ReloadRing").AddComponent<Image>();
    image.SetFillAmount(0.75f);

    // NaN compares false with both bounds, so clamping cannot place it in the range and it has to
    // be refused instead.
    image.SetFillAmount(std::nanf(""));

    EXPECT_EQ(image.fillAmount(), 0.75f);
    EXPECT_TRUE(engine.log().Contains("Image \"ReloadRing\" refused a fill amount"));
}

TEST(ImageTest, FieldsWriteTheProperties) {
    Engine engine;
    auto& image = engine.CreateObject("Crosshair").AddComponent<Image>();
    WidgetFields fields(image);

    EXPECT_EQ(fields.Set("sprite", "ui/crosshair_dot"), "");
    // The write succeeds although 3 is out of range: the text parses, and the property then clamps
    // it to 1.
    EXPECT_EQ(fields.Set("fillAmount", "3"), "");
    EXPECT_EQ(fields.Set("color", "0.5, 0.5, 0.5, 0.25"), "");

    EXPECT_EQ(image.sprite(), "ui/crosshair_dot");
    EXPECT_EQ(image.fillAmount(), 1);
    EXPECT_EQ(image.color(), glm::vec4(0.5f, 0.5f, 0.5f, 0.25f));
}

}  // namespace
}  // namespace longshot
