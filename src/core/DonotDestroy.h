#pragma once

#include <string_view>

#include "platform/scene/Component.h"

namespace longshot {

// Marks its object to survive scene loads.
class DonotDestroy : public Component {
  public:
    static constexpr std::string_view kTypeName = "DonotDestroy";

    void Start() override;
};

}  // namespace longshot
