#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <glm/vec4.hpp>

#include "platform/scene/Component.h"

namespace longshot {

class FieldTable;

// A tinted sprite, possibly only partly filled (health bars, reload rings). Drawn by the window.
class Image : public Component {
  public:
    static constexpr std::string_view kTypeName = "Image";

    glm::vec4 color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    // The sprite's resource name; empty draws a plain rectangle.
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    float fillAmount() const { return fillAmount_; }
    // Clamped into [0, 1]; NaN is refused with a log line and the old amount stays.
    void SetFillAmount(float amount);

    static const FieldTable& Fields();

  private:
    glm::vec4 color_{1, 1, 1, 1};
    std::string sprite_;
    float fillAmount_ = 1;
};

}  // namespace longshot
