/*
 * Passes a city map's group choice on to LevelsManager. Start must have found the manager before a
 * click can have any effect; the map holds no mission state of its own.
 */
#include "menus/MapController.h"

#include <string>

#include "content/LevelsManager.h"
#include "mission/HostManager.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Engine.h"

namespace longshot {

void MapController::Start() {
    // Unlike the lookups in the popups' Awake, this one replaces a reference that was already set.
    LevelsMngr = HostManager<LevelsManager>(engine());
    if (!LevelsMngr) {
        log().Warning("MapController: map \"" + gameObject().name() +
                      "\": no LevelsManager on the object tagged \"MainScripts\"");
    }
}

void MapController::ChangeMissionGroup(int id) {
    // Without a manager the click does nothing and logs nothing; Start has already logged the
    // reason.
    if (LevelsMngr) {
        LevelsMngr->ChangeMissionGroup(id);
    }
}

const FieldTable& MapController::Fields() {
    static constexpr Field fields[] = {
        MakeField<&MapController::LevelsMngr>("LevelsMngr"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& MapController::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&MapController::ChangeMissionGroup>("ChangeMissionGroup"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
