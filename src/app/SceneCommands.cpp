#include "app/SceneCommands.h"

#include <string>

#include "app/CommandTable.h"
#include "app/DriverCommand.h"
#include "app/DriverContext.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"

namespace longshot {
namespace {

CommandAnswer ActiveScene(DriverContext& context, const DriverCommand& /*command*/) {
    return CommandAnswer::Value(context.engine().scenes().activeScene());
}

CommandAnswer Load(DriverContext& context, const DriverCommand& command) {
    const std::string& scene = command.arg(0);
    SceneLoader& scenes = context.engine().scenes();
    if (!scenes.Has(scene)) {
        return CommandAnswer::Failed("no scene named " + CommandAnswer::Quoted(scene));
    }
    scenes.LoadScene(scene);
    // A load at once switches at the end of the frame, so one frame puts the scene in place.
    context.RunFrame();
    return CommandAnswer::Done("scene " + scenes.activeScene());
}

CommandAnswer FindObject(DriverContext& context, const DriverCommand& command) {
    const GameObject* object = context.FindObject(command.arg(0));
    if (object == nullptr) {
        return CommandAnswer::Value("missing");
    }
    return CommandAnswer::Value(object->activeInHierarchy() ? "active" : "inactive");
}

CommandAnswer CountObjects(DriverContext& context, const DriverCommand& command) {
    return CommandAnswer::Value(
        std::to_string(context.engine().FindAllNamed(command.arg(0)).size()));
}

}  // namespace

void RegisterSceneCommands(CommandTable& table) {
    table.Register({"scene", "", 0, 0, &ActiveScene, "the active scene"});
    table.Register({"load", "NAME", 1, 1, &Load, "loads a scene and runs one frame"});
    table.Register({"find", "NAME", 1, 1, &FindObject, "active, inactive or missing"});
    table.Register({"count", "NAME", 1, 1, &CountObjects, "how many objects have that name"});
}

}  // namespace longshot
