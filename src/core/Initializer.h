#pragma once

#include <string>
#include <string_view>

#include "platform/reflect/FieldTable.h"
#include "platform/scene/Component.h"

namespace longshot {

// One per scene that needs the managers: creates the persistent manager host from its template
// unless a scene before this one already did.
class Initializer : public Component {
  public:
    static constexpr std::string_view kTypeName = "Initializer";
    // The name every scene's check looks for.
    static constexpr std::string_view kHostName = "MainParent";

    // The template of the host, by resource path.
    std::string mainParent = "MainParent";

    void Start() override;

    static const FieldTable& Fields();
};

}  // namespace longshot
