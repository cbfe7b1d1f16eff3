/*
 * Turns a text into positioned lines in two passes. Lay splits it at line feeds and hands each
 * paragraph to BreakParagraph, which appends byte ranges to one shared list, calling FittingPrefix
 * for words wider than the box. Place then drops the lines that exceed the height and fills in
 * widths and offsets. It has to run last, because vertical alignment depends on how many lines
 * remain.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace longshot {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; a letter starts at a byte that does not match.
bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The start of the letter after the one at `at`.
std::size_t NextLetter(std::string_view text, std::size_t at, std::size_t end) {
    ++at;
    while (at < end && IsContinuation(text[at])) {
        ++at;
    }
    return at;
}

std::size_t SkipSpaces(std::string_view text, std::size_t at, std::size_t end) {
    while (at < end && text[at] == ' ') {
        ++at;
    }
    return at;
}

std::size_t WordEnd(std::string_view text, std::size_t at, std::size_t end) {
    while (at < end && text[at] != ' ') {
        ++at;
    }
    return at;
}

// 0 for the left (or upper) edge, 0.5 the middle, 1 the right (or lower) edge.
float Across(TextAlignment alignment) {
    // The enum runs row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 gives 1 here, and 5
    // / 3 = 1 gives 0.5 in Down.
    return static_cast<float>(static_cast<int>(alignment) % 3) / 2;
}
float Down(TextAlignment alignment) {
    return static_cast<float>(static_cast<int>(alignment) / 3) / 2;
}

}  // namespace

std::vector<TextLayout::Line> TextLayout::Lay(std::string_view text, const Box& box,
                                              const Measure& measure) {
    std::vector<Line> lines;
    const bool usable = std::isfinite(box.width) && std::isfinite(box.height) &&
                        std::isfinite(box.lineHeight) && box.width > 0 && box.height > 0 &&
                        box.lineHeight > 0;
    if (!usable) {
        return lines;
    }
    std::size_t begin = 0;
    // The comparison includes text.size(), so an empty text yields one empty line and "a\n" yields
    // two.
    while (begin <= text.size()) {
        std::size_t end = std::min(text.find('\n', begin), text.size());
        const std::size_t next = end + 1;
        if (end > begin && text[end - 1] == '\r') {
            --end;
        }
        BreakParagraph(text, begin, end, box, measure, lines);
        begin = next;
    }
    Place(text, lines, box, measure);
    return lines;
}

// Greedy: a line grows word by word while it fits. With width 5 and one unit per letter, "ab
// cdefghi" becomes "ab", "cdefg" and "hi".
void TextLayout::BreakParagraph(std::string_view text, std::size_t begin, std::size_t end,
                                const Box& box, const Measure& measure, std::vector<Line>& lines) {
    if (!box.wrap || begin == end) {
        lines.push_back({begin, end});
        return;
    }
    const std::size_t first = lines.size();
    std::size_t lineBegin = begin;  // a paragraph's first line keeps its leading spaces
    std::size_t lineEnd = begin;    // after the last word placed on the line
    bool placed = false;
    std::size_t at = SkipSpaces(text, begin, end);
    while (at < end) {
        const std::size_t wordEnd = WordEnd(text, at, end);
        if (measure(text.substr(lineBegin, wordEnd - lineBegin)) <= box.width) {
            lineEnd = wordEnd;
            placed = true;
            at = SkipSpaces(text, wordEnd, end);
        } else if (placed) {
            // `at` stays on the word that did not fit, so the next turn measures it again at the
            // start of a new line.
            lines.push_back({lineBegin, lineEnd});
            lineBegin = lineEnd = at;
            placed = false;
        } else {
            // Alone on its line and still too wide: as many letters as fit, the rest below.
            const std::size_t cut = FittingPrefix(text, lineBegin, wordEnd, box.width, measure);
            lines.push_back({lineBegin, cut});
            lineBegin = lineEnd = at = SkipSpaces(text, cut, end);
        }
    }
    // A paragraph of spaces alone places no word but still takes up an empty line.
    if (placed || lines.size() == first) {
        lines.push_back({lineBegin, lineEnd});
    }
}

std::size_t TextLayout::FittingPrefix(std::string_view text, std::size_t begin, std::size_t end,
                                      float width, const Measure& measure) {
    std::size_t cut = NextLetter(text, begin, end);  // at least one letter, or no progress
    for (std::size_t next = NextLetter(text, cut, end); cut < end;
         next = NextLetter(text, cut, end)) {
        // Measures the whole prefix each time instead of adding up letters, so the callback may
        // account for spacing between them.
        if (measure(text.substr(begin, next - begin)) > width) {
            break;
        }
        cut = next;
    }
    return cut;
}

void TextLayout::Place(std::string_view text, std::vector<Line>& lines, const Box& box,
                       const Measure& measure) {
    // The small tolerance keeps a line that fits exactly from being lost to float rounding.
    const auto fitting = static_cast<std::size_t>(std::floor(box.height / box.lineHeight + 1e-4f));
    if (lines.size() > fitting) {
        lines.resize(fitting);
    }
    // Two lines of height 20 in a box of height 50, aligned to the middle, start at (50 - 40) *
    // 0.5 = 5, so they sit at 5 and 25.
    const float block = static_cast<float>(lines.size()) * box.lineHeight;
    const float top = (box.height - block) * Down(box.alignment);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Line& line = lines[i];
        line.width = measure(text.substr(line.begin, line.end - line.begin));
        line.x = (box.width - line.width) * Across(box.alignment);
        line.y = top + static_cast<float>(i) * box.lineHeight;
    }
}

}  // namespace longshot
