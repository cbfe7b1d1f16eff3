#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <glm/vec4.hpp>

#include "platform/scene/Component.h"

namespace longshot {

class FieldTable;

// A label: what it says, in which colour and size. Drawn by the window.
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

    static const FieldTable& Fields();

  private:
    std::string text_;
    glm::vec4 color_{1, 1, 1, 1};
    int fontSize_ = kDefaultFontSize;
};

}  // namespace longshot
