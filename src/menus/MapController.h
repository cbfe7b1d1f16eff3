#pragma once

#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class FieldTable;
class LevelsManager;
class OperationTable;

// On every city map: its group buttons pick a mission group of the active city.
class MapController : public Component {
  public:
    static constexpr std::string_view kTypeName = "MapController";

    Ref<LevelsManager> LevelsMngr;

    // Once before the first frame: finds LevelsManager on the manager host.
    void Start() override;

    // The group of the active city with that id and its first incomplete mission.
    void ChangeMissionGroup(int id);

    static const FieldTable& Fields();
    static const OperationTable& Operations();
};

}  // namespace longshot
