#pragma once

#include <string_view>

#include "platform/scene/Component.h"

namespace longshot {

class FieldTable;
class OperationTable;

// A marker on a bullet object: no state and no behaviour.
class BulletInit : public Component {
  public:
    static constexpr std::string_view kTypeName = "BulletInit";

    static const FieldTable& Fields();
    static const OperationTable& Operations();
};

}  // namespace longshot
