#include "app/MissionCommands.h"

#include <string>

#include "app/CommandTable.h"
#include "app/DriverCommand.h"
#include "app/DriverContext.h"
#include "content/LevelsManager.h"
#include "mission/MissionScenes.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"

namespace longshot {
namespace {

CommandAnswer OpenMission(DriverContext& context, const DriverCommand& command) {
    const auto city = command.IntArg(0);
    const auto group = command.IntArg(1);
    const auto mission = command.IntArg(2);
    if (!city || !group || !mission) {
        return CommandAnswer::Failed("the city, group and mission ids must be whole numbers");
    }
    LevelsManager* levels = LevelsManager::Instance();
    if (levels == nullptr) {
        return CommandAnswer::Failed("the mission catalogue is not loaded yet (no manager host)");
    }
    if (Status chosen = levels->SelectMissionWithIds(*city, *group, *mission); !chosen) {
        return CommandAnswer::Failed(chosen.why());
    }
    SceneLoader& scenes = context.engine().scenes();
    if (!scenes.LoadScene(kMissionScene)) {
        return CommandAnswer::Failed("no scene named " +
                                     CommandAnswer::Quoted(std::string(kMissionScene)));
    }
    context.RunFrame();
    return CommandAnswer::Done("mission " + std::to_string(*city) + "/" + std::to_string(*group) +
                               "/" + std::to_string(*mission) + " in scene " +
                               scenes.activeScene());
}

}  // namespace

void RegisterMissionCommands(CommandTable& table) {
    table.Register({"mission", "CITY GROUP MISSION", 3, 3, &OpenMission,
                    "makes that mission active and loads the mission scene"});
}

}  // namespace longshot
