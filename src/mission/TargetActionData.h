#pragma once

#include <string_view>

#include "core/Enums.h"
#include "platform/scene/Component.h"

namespace longshot {

class FieldTable;

// One step of a target's route, on the step's object (whose position is the step's place).
// Data only.
class TargetActionData : public Component {
  public:
    static constexpr std::string_view kTypeName = "TargetActionData";

    float Time = 0;  // seconds a Wait step lasts
    Enums::Action Type = Enums::Action::Spawn;
    bool CanDie = true;  // whether killing the target during this step is allowed

    static const FieldTable& Fields();
};

}  // namespace longshot
