/*
 * Checks how a Dropdown keeps its selected index, its option list and its caption in step, and
 * when it tells listeners. The fixture records each change event in a list, so a test can compare
 * the whole sequence of events with the calls it made. Indices pushed out of range by a caller are
 * clamped with a warning, while an index that moves because the list shrank is clamped without
 * one. Writes through the reflected field obey the same rules as SetValue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/reflect/FieldTable.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Dropdown.h"

namespace longshot {
namespace {

class DropdownTest : public ::testing::Test {
  protected:
    std::string ReadField(std::string_view name) {
        const auto slot = ResolveFieldPath(Dropdown::Fields(), &dropdown, name);
        return slot ? FormatField(*slot->field, slot->owner) : slot.why();
    }

    Engine engine;
    Dropdown& dropdown = engine.CreateObject("Scope").AddComponent<Dropdown>();
    std::vector<int> heard;
    // Declared last and so destroyed first: the callback writes to heard, which must still exist
    // while the subscription does.
    Subscription subscription =
        dropdown.onValueChanged.Subscribe([this](int value) { heard.push_back(value); });
};

TEST_F(DropdownTest, WithoutOptionsTheValueIsZeroAndTheCaptionEmpty) {
    // With no options the index can only be 0, which it already is, so the call warns but raises
    // no event.
    dropdown.SetValue(3);

    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_EQ(dropdown.captionText(), "");
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(engine.log().Contains("Dropdown \"Scope\" has no option 3"));
}

TEST_F(DropdownTest, CaptionFollowsTheSelectedOption) {
    dropdown.SetOptions({"4x", "8x", "12x"});
    EXPECT_EQ(dropdown.captionText(), "4x");

    dropdown.SetValue(2);

    EXPECT_EQ(dropdown.captionText(), "12x");
    EXPECT_EQ(heard, std::vector<int>{2});
}

TEST_F(DropdownTest, OutOfRangeIndexIsClampedWithALogLine) {
    struct Case {
        int set;
        int stored;
    };
    // Three options make 2 the last valid index.
    const Case cases[] = {{-1, 0}, {3, 2}, {1000, 2}};
    dropdown.SetOptions({"4x", "8x", "12x"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        // Index 1 differs from both clamped results, 0 and 2, so each case has to move the value.
        // The log is cleared so that only the warning of this case is counted.
        dropdown.SetValueWithoutNotify(1);
        engine.log().Clear();

        dropdown.SetValue(c.set);

        EXPECT_EQ(dropdown.value(), c.stored);
        ASSERT_EQ(engine.log().lines().size(), 1u);
        EXPECT_EQ(engine.log().lines().front().level, LogLevel::Warning);
    }
}

TEST_F(DropdownTest, ChangeEventOnlyOnChange) {
    dropdown.SetOptions({"4x", "8x", "12x"});

    dropdown.SetValue(1);
    dropdown.SetValue(1);
    dropdown.SetValueWithoutNotify(2);
    // Clamps to 2, which the quiet write has already stored, so nothing is raised. Only the first
    // 1 and the final 0 are heard.
    dropdown.SetValue(5);
    dropdown.SetValue(0);

    EXPECT_EQ(heard, (std::vector<int>{1, 0}));
}

TEST_F(DropdownTest, FewerOptionsMoveTheValueToTheLastAndNotify) {
    dropdown.SetOptions({"4x", "8x", "12x"});
    dropdown.SetValue(2);

    // Index 2 no longer exists with two options, so the value drops to 1 and listeners hear it.
    dropdown.SetOptions({"4x", "8x"});
    EXPECT_EQ(dropdown.value(), 1);
    EXPECT_EQ(dropdown.captionText(), "8x");

    // The index is kept while it is still valid, even though its caption is now another one; no
    // event follows.
    dropdown.SetOptions({"6x", "10x", "14x"});
    EXPECT_EQ(dropdown.value(), 1);

    dropdown.SetOptions({});
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_EQ(dropdown.captionText(), "");
    EXPECT_EQ(heard, (std::vector<int>{2, 1, 0}));
    EXPECT_TRUE(engine.log().lines().empty());
}

TEST_F(DropdownTest, FieldWritesGoThroughTheProperty) {
    dropdown.SetOptions({"4x", "8x", "12x"});
    const auto slot = ResolveFieldPath(Dropdown::Fields(), &dropdown, "value");
    ASSERT_TRUE(slot);

    EXPECT_TRUE(SetFieldFromText(*slot->field, slot->owner, "2").ok());
    // Accepted as text, then clamped to 2 by the property; the value was 2 already, so heard keeps
    // a single entry.
    EXPECT_TRUE(SetFieldFromText(*slot->field, slot->owner, "7").ok());

    EXPECT_EQ(heard, std::vector<int>{2});
    EXPECT_EQ(ReadField("captionText"), "12x");
    EXPECT_EQ(ReadField("options"), "[4x, 8x, 12x]");
    // The field takes an index, not the caption of an option.
    EXPECT_FALSE(SetFieldFromText(*slot->field, slot->owner, "8x").ok());
}

}  // namespace
}  // namespace longshot
