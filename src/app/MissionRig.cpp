/*
 * Looks up the scene components that aiming and firing need and hands them out together or not at
 * all.
 */
#include "app/MissionRig.h"

#include "aiming/PlayerLook.h"
#include "mission/PlayScreenController.h"
#include "mission/PlayerShooting.h"
#include "platform/scene/Engine.h"

namespace longshot {

Result<MissionRig> MissionRig::Find(const Engine& engine) {
    MissionRig rig;
    rig.look = engine.FindObjectOfType<PlayerLook>(true);
    rig.shooting = engine.FindObjectOfType<PlayerShooting>(true);
    rig.screen = engine.FindObjectOfType<PlayScreenController>(true);
    // One missing part refuses the whole rig, so a rig that is returned holds no null pointer.
    if (rig.look == nullptr || rig.shooting == nullptr || rig.screen == nullptr) {
        return Refusal{"no sniper mission is loaded (its look, shot or play screen is missing)"};
    }
    return rig;
}

}  // namespace longshot
