#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "platform/scene/Component.h"

namespace longshot {

class FieldTable;

// Where a widget sits inside its parent's rectangle: anchors as fractions of the parent, the
// pivot's offset from the anchors and the size beyond the anchored span, both in pixels.
// Plain data with no rules of its own; the window's layout pass reads it.
class RectTransform : public Component {
  public:
    static constexpr std::string_view kTypeName = "RectTransform";

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0, 0};
    glm::vec2 sizeDelta{100, 100};
    glm::vec2 pivot{0.5f, 0.5f};

    static const FieldTable& Fields();
};

}  // namespace longshot
