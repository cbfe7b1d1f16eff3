/*
 * Checks the rules by which a Slider turns a requested number into a stored one: clamped into the
 * range, rounded if whole numbers are on, and announced only if the stored value differs from
 * before. Changing a bound or the rounding mode applies the same rules to the current value. NaN
 * and unusable ranges are refused with a warning and change nothing. The fixture gives all tests a
 * slider from 0 to 10 and records the change events it raises.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/reflect/FieldTable.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Slider.h"

namespace longshot {
namespace {

class SliderTest : public ::testing::Test {
  protected:
    SliderTest() {
        // Runs after the subscription is in place, so widening the range must raise no event;
        // tests count on heard being empty. The log is cleared so that line counts start at zero.
        slider.SetMaxValue(10);
        engine.log().Clear();
    }

    std::string SetField(std::string_view name, std::string_view text) {
        const auto slot = ResolveFieldPath(Slider::Fields(), &slider, name);
        return slot ? SetFieldFromText(*slot->field, slot->owner, text).why() : slot.why();
    }

    Engine engine;
    Slider& slider = engine.CreateObject("Zoom").AddComponent<Slider>();
    std::vector<float> heard;
    // Last member, so it is destroyed before the list its callback fills.
    Subscription subscription =
        slider.onValueChanged.Subscribe([this](float value) { heard.push_back(value); });
};

TEST_F(SliderTest, ValueIsClampedIntoTheRange) {
    struct Case {
        float set;
        float stored;
    };
    // As values, infinities are clamped like any large number; only as bounds are they refused.
    const Case cases[] = {
        {3.25f, 3.25f},
        {-1, 0},
        {11, 10},
        {std::numeric_limits<float>::infinity(), 10},
        {-std::numeric_limits<float>::infinity(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        // Resets to the middle without an event, so a result at either end must come from this
        // case.
        slider.SetValueWithoutNotify(5);
        slider.SetValue(c.set);
        EXPECT_EQ(slider.value(), c.stored);
    }
}

TEST_F(SliderTest, WholeNumbersRoundTheValue) {
    slider.SetValue(2.4f);
    // Turning rounding on rounds the current 2.4 to 2 at once, and listeners hear it.
    slider.SetWholeNumbers(true);
    EXPECT_EQ(slider.value(), 2);

    // Halves go up: rounding to the nearest even number would give 6 here.
    slider.SetValue(6.5f);
    EXPECT_EQ(slider.value(), 7);
    slider.SetValue(9.7f);
    EXPECT_EQ(slider.value(), 10);
    EXPECT_EQ(heard, (std::vector<float>{2.4f, 2, 7, 10}));
}

TEST_F(SliderTest, FractionalBoundWinsOverRoundness) {
    slider.SetMaxValue(2.5f);
    slider.SetWholeNumbers(true);

    // 2.6 is held to 2.5 and rounds to 3, which is outside the range, so it is held to 2.5 again.
    // The stored value can therefore be fractional at a fractional bound.
    slider.SetValue(2.6f);

    EXPECT_EQ(slider.value(), 2.5f);
}

TEST_F(SliderTest, ChangeEventOnlyWhenTheStoredValueChanges) {
    slider.SetValue(4);
    slider.SetValue(4);
    // Clamped to 10 and heard once; the 10 and 11 that follow store the same value and stay
    // silent.
    slider.SetValue(12);
    slider.SetValue(10);
    slider.SetValue(11);

    EXPECT_EQ(heard, (std::vector<float>{4, 10}));
}

TEST_F(SliderTest, SetValueWithoutNotifyStoresQuietly) {
    slider.SetValueWithoutNotify(20);

    EXPECT_EQ(slider.value(), 10);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SliderTest, NotANumberIsRefusedWithALogLine) {
    slider.SetValue(3);

    slider.SetValue(std::nanf(""));
    slider.SetValueWithoutNotify(std::nanf(""));

    EXPECT_EQ(slider.value(), 3);
    EXPECT_EQ(heard, std::vector<float>{3});
    // Both setters log their own refusal, the quiet one included: it suppresses events, not
    // warnings.
    EXPECT_EQ(engine.log().lines().size(), 2u);
    EXPECT_TRUE(engine.log().Contains("Slider \"Zoom\" refused a value that is not a number"));
}

TEST_F(SliderTest, NarrowingTheRangeReclampsAndNotifies) {
    slider.SetValue(8);

    slider.SetMaxValue(6);
    EXPECT_EQ(slider.value(), 6);
    slider.SetMinValue(2);

    EXPECT_EQ(slider.value(), 6);
    EXPECT_EQ(heard, (std::vector<float>{8, 6}));

    // The maximum has to rise first, because a minimum of 15 above a maximum of 6 would be
    // refused. Then 6 lies below the new minimum and moves up to 15.
    slider.SetMaxValue(20);
    slider.SetMinValue(15);
    EXPECT_EQ(slider.value(), 15);
    EXPECT_EQ(heard, (std::vector<float>{8, 6, 15}));
}

TEST_F(SliderTest, InvertedOrNonFiniteRangeIsRefusedWithALogLine) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing and take the
        // slider as an argument.
        void (*setBound)(Slider&);
    };
    const Case cases[] = {
        {"min above max", [](Slider& s) { s.SetMinValue(11); }},
        {"max below min", [](Slider& s) { s.SetMaxValue(-1); }},
        {"min not a number", [](Slider& s) { s.SetMinValue(std::nanf("")); }},
        {"max infinite", [](Slider& s) { s.SetMaxValue(std::numeric_limits<float>::infinity()); }},
    };
    slider.SetValue(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine.log().Clear();

        c.setBound(slider);

        EXPECT_EQ(slider.minValue(), 0);
        EXPECT_EQ(slider.maxValue(), 10);
        EXPECT_EQ(slider.value(), 5);
        ASSERT_EQ(engine.log().lines().size(), 1u);
        EXPECT_EQ(engine.log().lines().front().level, LogLevel::Warning);
        EXPECT_NE(engine.log().lines().front().text.find("Slider \"Zoom\" refused"),
                  std::string::npos);
    }
}

TEST_F(SliderTest, FieldWritesGoThroughTheProperties) {
    EXPECT_EQ(SetField("value", "7.5"), "");
    EXPECT_EQ(heard, std::vector<float>{7.5f});

    EXPECT_EQ(SetField("value", "99"), "");
    EXPECT_EQ(slider.value(), 10);

    EXPECT_EQ(SetField("wholeNumbers", "true"), "");
    // The old value 10 is clamped to 4.4 and then rounded to 4. Rounding before the only clamp
    // would leave 4.4.
    EXPECT_EQ(SetField("maxValue", "4.4"), "");
    EXPECT_EQ(slider.value(), 4);

    // A minimum of 5 is above the maximum of 4.4. The text parses, so the write reports no error,
    // and the refusal shows only in the log and the unchanged bound.
    EXPECT_EQ(SetField("minValue", "5"), "");
    EXPECT_EQ(slider.minValue(), 0);
    EXPECT_TRUE(engine.log().Contains("refused minimum"));

    EXPECT_NE(SetField("value", "nan"), "");
    EXPECT_EQ(heard, (std::vector<float>{7.5f, 10, 4}));
}

}  // namespace
}  // namespace longshot
