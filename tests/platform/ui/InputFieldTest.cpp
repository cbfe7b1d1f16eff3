/*
 * Checks what an InputField stores when text is set, and which events it raises. Given text is
 * cleaned of control characters and malformed UTF-8, filtered to digits if asked, and cut to a
 * limit counted in code points; the outcome is then compared with the stored text to decide on a
 * change event. Tightening a rule applies it to the text already present. The fixture records
 * change and end-of-edit events separately, so tests can tell one from the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Engine.h"
#include "platform/ui/InputField.h"

namespace longshot {
namespace {

class InputFieldTest : public ::testing::Test {
  protected:
    Engine engine;
    InputField& field = engine.CreateObject("Callsign").AddComponent<InputField>();
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    // Both subscriptions come after the lists their callbacks append to, so they are destroyed
    // before those lists.
    Subscription onChange = field.onValueChanged.Subscribe(
        [this](const std::string& text) { changes.push_back(text); });
    Subscription onEnd =
        field.onEndEdit.Subscribe([this](const std::string& text) { ends.push_back(text); });
};

TEST_F(InputFieldTest, OddBytesAreDroppedWithALogLine) {
    struct Case {
        const char* name;
        // A std::string and not a C string, since one case holds a NUL byte and needs an explicit
        // length to keep it.
        std::string given;
        std::string stored;
    };
    // Only the bad bytes go; the character that interrupts a sequence stays, as in E2 82 followed
    // by z, which leaves "z". Overlong forms are dropped and never decoded: C0 AF does not turn
    // into a second slash. The literal with 7F is split because a hex escape would otherwise
    // swallow the following c.
    const Case cases[] = {
        {"newline and tab", "Ghost\n\tOne", "GhostOne"},
        {"nul inside", std::string("a\0b", 3), "ab"},
        {"delete",
         "ab\x7F"
         "c",
         "abc"},
        {"lone continuation byte", "a\x80z", "az"},
        {"cut-off sequence at the end", "caf\xC3", "caf"},
        {"cut-off sequence before ascii", "\xE2\x82z", "z"},
        {"overlong slash", "\xC0\xAF/", "/"},
        {"overlong three bytes", "\xE0\x80\xAFx", "x"},
        {"surrogate", "\xED\xA0\x80x", "x"},
        {"above U+10FFFF", "\xF4\x90\x80\x80x", "x"},
        {"byte never used", "\xFFok", "ok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty field, so a result cannot be left over from the case
        // before.
        field.SetText("");
        engine.log().Clear();

        field.SetText(c.given);

        EXPECT_EQ(field.text(), c.stored);
        // One warning for each call, not for each byte: the first case drops two characters and
        // still logs a single line.
        ASSERT_EQ(engine.log().lines().size(), 1u);
        EXPECT_EQ(engine.log().lines().front().level, LogLevel::Warning);
        EXPECT_NE(engine.log().lines().front().text.find("InputField \"Callsign\" dropped"),
                  std::string::npos);
    }
}

TEST_F(InputFieldTest, WellFormedTextIsKeptWithoutLogLines) {
    // Two of these sit right beside rejected input: ED 9F BF is kept while ED A0 80 is a
    // surrogate, and F4 8F BF BF is kept while F4 90 80 80 lies beyond the last code point.
    const std::string texts[] = {
        "plain",
        "caf\xC3\xA9",  // 2-byte e acute
        "\xE2\x82\xAC"
        "5",                     // euro sign
        "\xED\x9F\xBF",          // U+D7FF, just below the surrogates
        "\xF0\x9F\x8E\xAF hit",  // 4-byte emoji
        "\xF4\x8F\xBF\xBF",      // U+10FFFF
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        field.SetText(text);
        EXPECT_EQ(field.text(), text);
    }
    EXPECT_TRUE(engine.log().lines().empty());
}

TEST_F(InputFieldTest, CharacterLimitCountsCodePoints) {
    struct Case {
        int limit;
        std::string given;
        std::string stored;
    };
    // With a limit of 3, four two-byte letters (8 bytes) keep three of them (6 bytes). With a
    // limit of 2, "a" and a four-byte emoji both stay, 5 bytes in all. A limit of 0 means none.
    const Case cases[] = {
        {3, "abcdef", "abc"},
        {3, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9"},
        {2,
         "a\xF0\x9F\x8E\xAF"
         "b",
         "a\xF0\x9F\x8E\xAF"},
        {1, "\xE2\x82\xAC\xE2\x82\xAC", "\xE2\x82\xAC"},
        {4, "ab", "ab"},
        {0, "no limit at all", "no limit at all"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        field.SetCharacterLimit(c.limit);

        field.SetText(c.given);

        EXPECT_EQ(field.text(), c.stored);
    }
}

TEST_F(InputFieldTest, LoweringTheLimitCutsTheTextAndNotifies) {
    field.SetText("\xC3\xA9tienne");

    // Two code points are left, which take three bytes. The cut raises a change event as SetText
    // would.
    field.SetCharacterLimit(2);

    EXPECT_EQ(field.text(), "\xC3\xA9t");
    EXPECT_EQ(changes, (std::vector<std::string>{"\xC3\xA9tienne", "\xC3\xA9t"}));
}

TEST_F(InputFieldTest, NegativeLimitIsRefusedWithALogLine) {
    field.SetCharacterLimit(5);

    field.SetCharacterLimit(-1);

    EXPECT_EQ(field.characterLimit(), 5);
    EXPECT_TRUE(engine.log().Contains("InputField \"Callsign\" refused character limit -1"));
}

TEST_F(InputFieldTest, DigitsOnlyKeepsOnlyZeroToNine) {
    field.SetDigitsOnly(true);

    // The bytes D9 A3 are a digit of another script, well formed but outside 0 to 9, so they go
    // along with the signs, spaces and letters. What remains is 1, 555, 0 and 42.
    field.SetText("+1 (555) 0\xD9\xA3-42x");

    EXPECT_EQ(field.text(), "1555042");
}

TEST_F(InputFieldTest, TurningDigitsOnlyOnFiltersTheCurrentText) {
    field.SetCharacterLimit(3);
    // The limit has already cut this to "a1b", so the digits 2 and 3 are gone for good and the
    // later filter finds only "1".
    field.SetText("a1b2c3");
    EXPECT_EQ(field.text(), "a1b");

    field.SetDigitsOnly(true);

    EXPECT_EQ(field.text(), "1");
    EXPECT_EQ(changes, (std::vector<std::string>{"a1b", "1"}));
}

TEST_F(InputFieldTest, ChangeEventOnlyWhenTheStoredTextChanges) {
    field.SetText("Viper");
    field.SetText("Viper");
    // The newline is dropped before the comparison, so the result equals the stored text and no
    // event is raised.
    field.SetText("Viper\n");
    field.SetText("Cobra");

    EXPECT_EQ(changes, (std::vector<std::string>{"Viper", "Cobra"}));
}

TEST_F(InputFieldTest, EndEditRaisesTheCurrentTextEvenUnchanged) {
    field.SetText("Viper");
    const Operation* endEdit = field.type().operations->Find("EndEdit");
    ASSERT_NE(endEdit, nullptr);

    // Ends the edit through the reflected operation with an empty argument; the direct call after
    // it must have the same effect.
    EXPECT_TRUE(endEdit->call(&field, FieldValue{}));
    field.EndEdit();

    EXPECT_EQ(ends, (std::vector<std::string>{"Viper", "Viper"}));
    // The single change comes from SetText; ending an edit raises none.
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(InputFieldTest, ListenersHearTheTextOfTheirOwnChange) {
    std::vector<std::string> secondHeard;
    // The first listener rewrites the field; the second must still hear the original change.
    Subscription rewrite = field.onValueChanged.Subscribe([this](const std::string& text) {
        // The condition ends the recursion: setting "fixed" calls this listener again, and that
        // time it does nothing.
        if (text == "raw") {
            field.SetText("fixed");
        }
    });
    Subscription second = field.onValueChanged.Subscribe(
        [&](const std::string& text) { secondHeard.push_back(text); });

    field.SetText("raw");

    EXPECT_EQ(field.text(), "fixed");
    // The inner change is delivered in full while the outer one is still under way, hence "fixed"
    // first. The outer round then goes on with its own text, "raw", and not with what the field
    // holds by then.
    EXPECT_EQ(secondHeard, (std::vector<std::string>{"fixed", "raw"}));
}

TEST_F(InputFieldTest, FieldWritesGoThroughTheProperties) {
    const auto set = [this](std::string_view name, std::string_view text) {
        const auto slot = ResolveFieldPath(InputField::Fields(), &field, name);
        return slot ? SetFieldFromText(*slot->field, slot->owner, text).why() : slot.why();
    };

    EXPECT_EQ(set("characterLimit", "4"), "");
    // The control byte is dropped and the limit of 4 cuts the rest, yet the write counts as a
    // success and raises one event.
    EXPECT_EQ(set("text", "Sniper\x01"), "");
    EXPECT_EQ(field.text(), "Snip");
    EXPECT_EQ(changes, std::vector<std::string>{"Snip"});

    EXPECT_EQ(set("digitsOnly", "true"), "");
    EXPECT_EQ(field.text(), "");
    // The text is a valid number, so the write reports no error; the property refuses it and the
    // limit stays at 4.
    EXPECT_EQ(set("characterLimit", "-3"), "");
    EXPECT_EQ(field.characterLimit(), 4);
}

}  // namespace
}  // namespace longshot
