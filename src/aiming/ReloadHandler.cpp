/*
 * Publishes the newest instance, then starts the magazine's tween once; after that the tween runs
 * without further calls from here.
 */
#include "aiming/ReloadHandler.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/reflect/FieldTable.h"
#include "platform/tween/TweenPlayer.h"

namespace longshot {

void ReloadHandler::Awake() {
    // A later instance replaces an earlier one. The reference empties by itself when its object
    // goes, so no OnDestroy is needed.
    ins = RefTo(*this);
}

void ReloadHandler::Start() {
    if (!mag) {
        log().Warning("ReloadHandler on \"" + gameObject().name() +
                      "\": no mag; no magazine tween");
        return;
    }
    // The result is 0 when no tween with this id was there to play.
    if (TweenPlayer::PlayForward(*mag.get(), kTweenId) == 0) {
        log().Warning("ReloadHandler on \"" + gameObject().name() + "\": \"" + mag->name() +
                      "\" has no tween \"1\"");
    }
}

const FieldTable& ReloadHandler::Fields() {
    static constexpr Field fields[] = {
        MakeField<&ReloadHandler::mag>("mag"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
