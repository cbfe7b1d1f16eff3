#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/ui/Text.h"

namespace longshot {

// Breaks a text into the lines that fit a box and places them by the alignment. Pure: widths
// come from a callback, so the window measures with its font and tests with any rule.
class TextLayout {
  public:
    // The width a run of text takes when drawn on one line.
    using Measure = std::function<float(std::string_view)>;

    struct Box {
        float width = 0;
        float height = 0;
        float lineHeight = 0;
        TextAlignment alignment = TextAlignment::UpperLeft;
        bool wrap = true;
    };

    // One line: bytes [begin, end) of the text, offset from the box's top-left corner
    // (y grows downwards).
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        float x = 0;
        float y = 0;
        float width = 0;
    };

    // Line feeds always break. With `wrap`, lines break at spaces (the spaces at a break are
    // dropped) and a word wider than the box is broken between letters, never inside a UTF-8
    // sequence. Only the lines wholly within the height are kept; a box without area, or a
    // line height that is not positive, keeps none.
    static std::vector<Line> Lay(std::string_view text, const Box& box, const Measure& measure);

  private:
    static void BreakParagraph(std::string_view text, std::size_t begin, std::size_t end,
                               const Box& box, const Measure& measure, std::vector<Line>& lines);
    static std::size_t FittingPrefix(std::string_view text, std::size_t begin, std::size_t end,
                                     float width, const Measure& measure);
    static void Place(std::string_view text, std::vector<Line>& lines, const Box& box,
                      const Measure& measure);
};

}  // namespace longshot
