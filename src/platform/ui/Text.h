#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include <glm/vec4.hpp>

#include "platform/scene/Component.h"

namespace longshot {

class FieldTable;

// Where a text's block of lines sits in its rectangle.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
// "UpperLeft", "MiddleCenter", … in templates and the driver.
std::span<const std::string_view> EnumNames(TextAlignment);

// A label: what it says, in which colour, size and alignment, wrapped at its rectangle's width
// or not. Drawn by the window; lines below the rectangle are cut.
class Text : public Component {
  public:
    static constexpr std::string_view kTypeName = "Text";
    static constexpr int kDefaultFontSize = 14;

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    glm::vec4 color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    int fontSize() const { return fontSize_; }
    // Sizes below 1 are refused with a log line; the old size stays.
    void SetFontSize(int size);
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
    // Breaks lines at spaces to keep within the width; off, only line feeds break.
    bool wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }

    static const FieldTable& Fields();

  private:
    std::string text_;
    glm::vec4 color_{1, 1, 1, 1};
    int fontSize_ = kDefaultFontSize;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;  // captions are centred
    bool wrap_ = true;
};

}  // namespace longshot
