#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/TextLayout.h"

namespace longshot {
namespace {

// In UTF-8 the bytes after the first of a letter have 10 as their top two bits. For "ä", C3 masks
// to C0 and starts a letter, while A4 masks to 80 and continues it.
bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Every letter is 10 wide, however many bytes it takes. A run that starts or ends inside a
// letter's bytes fails the test: the layout must never measure half a letter.
float Measure(std::string_view run) {
    if (!run.empty() && IsContinuation(run.front())) {
        ADD_FAILURE() << "a run starts inside a letter: " << run;
    }
    float width = 0;
    for (char byte : run) {
        // Only the first byte of a letter adds width: "Łódź" takes 7 bytes but measures 40.
        width += IsContinuation(byte) ? 0 : 10;
    }
    return width;
}

TextLayout::Box BoxOf(float width, float height, bool wrap = true,
                      TextAlignment alignment = TextAlignment::UpperLeft) {
    // The third value is the line height; the order follows the members of Box.
    return {width, height, 10, alignment, wrap};
}

std::vector<std::string> LinesOf(std::string_view text, const TextLayout::Box& box) {
    std::vector<std::string> lines;
    for (const TextLayout::Line& line : TextLayout::Lay(text, box, Measure)) {
        // The offsets count bytes, with end one past the last, so they slice the original text
        // directly.
        lines.emplace_back(text.substr(line.begin, line.end - line.begin));
    }
    return lines;
}

using Lines = std::vector<std::string>;

TEST(TextLayoutTest, BreaksLinesToFitTheWidth) {
    struct Case {
        const char* name;
        const char* text;
        float width;
        bool wrap;
        Lines lines;
    };
    // Divide the width by 10 to get the letters that fit. A word too long for any line first moves
    // to a fresh one, so "cdefghij" does not start beside "ab". Its tail then takes further words:
    // "kl mn" is exactly 50 wide. A carriage return with its line feed makes one break, and empty
    // text still gives one empty line.
    const Case cases[] = {
        {"at spaces", "the quick brown fox", 100, true, {"the quick", "brown fox"}},
        {"spaces at a break are dropped", "ab   cd", 30, true, {"ab", "cd"}},
        {"spaces inside a line stay", "ab  cd", 60, true, {"ab  cd"}},
        {"a word that fits exactly", "abcde fgh", 50, true, {"abcde", "fgh"}},
        {"a long word by letters", "abcdefghijkl mn", 50, true, {"abcde", "fghij", "kl mn"}},
        {"a long word after a short one", "ab cdefghij", 40, true, {"ab", "cdef", "ghij"}},
        {"line feeds always break", "ab\n\ncd\r\nef", 100, true, {"ab", "", "cd", "ef"}},
        {"a leading space stays", " ab cd", 50, true, {" ab", "cd"}},
        {"empty text", "", 100, true, {""}},
        {"without wrapping only line feeds break",
         "the quick brown\nfox",
         50,
         false,
         {"the quick brown", "fox"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 1000 high leaves room for every line, so only the width matters here.
        EXPECT_EQ(LinesOf(c.text, BoxOf(c.width, 1000, c.wrap)), c.lines);
    }
}

// Widths follow letters and not bytes: "Straße" has 7 bytes but 6 letters and just fits into 60.
TEST(TextLayoutTest, NeverBreaksInsideALetter) {
    struct Case {
        const char* text;
        float width;
        Lines lines;
    };
    // Two-byte letters of German, Spanish and Polish names; the measure fails on half letters.
    const Case cases[] = {
        {"ääääää", 30, {"äää", "äää"}},
        {"Straße Łódź", 60, {"Straße", "Łódź"}},
        {"¿señor?", 20, {"¿s", "eñ", "or", "?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LinesOf(c.text, BoxOf(c.width, 1000)), c.lines);
    }
}

// The free space is 100 - 30 = 70 across and 50 - 10 = 40 down. Left or upper takes none of it,
// centre or middle half (35 and 20), right or lower all of it.
TEST(TextLayoutTest, AlignmentPlacesTheBlockAndEachLine) {
    struct Case {
        TextAlignment alignment;
        float x;
        float y;
    };
    // "abc" is 30 wide and 10 high in a 100 x 50 box.
    const Case cases[] = {
        {TextAlignment::UpperLeft, 0, 0},      {TextAlignment::UpperCenter, 35, 0},
        {TextAlignment::UpperRight, 70, 0},    {TextAlignment::MiddleLeft, 0, 20},
        {TextAlignment::MiddleCenter, 35, 20}, {TextAlignment::MiddleRight, 70, 20},
        {TextAlignment::LowerLeft, 0, 40},     {TextAlignment::LowerCenter, 35, 40},
        {TextAlignment::LowerRight, 70, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        const auto lines = TextLayout::Lay("abc", BoxOf(100, 50, true, c.alignment), Measure);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_FLOAT_EQ(lines[0].x, c.x);
        EXPECT_FLOAT_EQ(lines[0].y, c.y);
        EXPECT_FLOAT_EQ(lines[0].width, 30);
    }

    // Two lines of different widths, centred: each line on its own, the block as a whole.
    const auto lines =
        TextLayout::Lay("abcdefgh ab", BoxOf(100, 50, true, TextAlignment::MiddleCenter), Measure);
    // At 110 the text is too wide and breaks at the space. The lines measure 80 and 20, leaving 20
    // and 80 free, so they start at 10 and 40. The block is 20 high in a box of 50 and starts at
    // 15.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].x, 10);
    EXPECT_FLOAT_EQ(lines[1].x, 40);
    EXPECT_FLOAT_EQ(lines[0].y, 15);
    EXPECT_FLOAT_EQ(lines[1].y, 25);
}

// The free space may be negative: 60 - 100 gives -40, so the right edges still meet and the text
// sticks out on the left.
TEST(TextLayoutTest, AnUnwrappedLineWiderThanTheBoxStillAligns) {
    const auto lines =
        TextLayout::Lay("abcdefghij", BoxOf(60, 10, false, TextAlignment::UpperRight), Measure);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FLOAT_EQ(lines[0].x, -40);  // the window clips it to the box
}

TEST(TextLayoutTest, LinesBelowTheHeightAreCut) {
    struct Case {
        const char* name;
        float height;
        Lines lines;
    };
    // Only whole lines are kept: a height of 25 holds two lines of 10, and 9 holds none.
    const Case cases[] = {
        {"room for two", 25, {"ab", "cd"}},
        {"exactly three", 30, {"ab", "cd", "ef"}},
        {"not one line high", 9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LinesOf("ab cd ef", BoxOf(20, c.height)), c.lines);
    }
    // Cut lines do not move the block: bottom-aligned, the kept lines fill the box.
    const auto lines =
        TextLayout::Lay("ab cd ef", BoxOf(20, 25, true, TextAlignment::LowerLeft), Measure);
    ASSERT_EQ(lines.size(), 2u);
    // The two kept lines sit at 5 and 15. Placing a block of all three lines, 30 high, would put
    // the second one at 5 instead.
    EXPECT_FLOAT_EQ(lines[1].y + 10, 25);
}

TEST(TextLayoutTest, ABoxThatCannotHoldTextKeepsNoLines) {
    struct Case {
        const char* name;
        TextLayout::Box box;
    };
    // NaN needs cases of its own, because a test such as "less than or equal to zero" is false for
    // it and would let it through.
    const float nan = std::nanf("");
    const Case cases[] = {
        {"no width", {0, 50, 10}},
        {"negative height", {50, -5, 10}},
        {"no line height", {50, 50, 0}},
        {"width not a number", {nan, 50, 10}},
        {"line height not a number", {50, 50, nan}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No lines at all, unlike empty text in a usable box, which gives one empty line.
        EXPECT_TRUE(TextLayout::Lay("ab cd", c.box, Measure).empty());
    }
}

}  // namespace
}  // namespace longshot
