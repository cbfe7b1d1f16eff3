#pragma once

#include <string_view>

#include "platform/scene/Component.h"

namespace longshot {

class FieldTable;

// While enabled, lets its object's outline show when the scope rests on it (the window decides
// when); the outline itself is the `OutlineEffect`.
class OutlineTrigger : public Component {
  public:
    static constexpr std::string_view kTypeName = "OutlineTrigger";

    float showWithin = 0.05f;  // of the screen's height from the aim point

    static const FieldTable& Fields();
};

}  // namespace longshot
