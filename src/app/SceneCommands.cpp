#include "app/SceneCommands.h"

#include <cstddef>
#include <string>
#include <vector>

#include "app/CommandTable.h"
#include "app/DriverCommand.h"
#include "app/DriverContext.h"
#include "app/ObjectPath.h"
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

// The other commands take the oldest of several objects a name or path finds; find says
// there are several, so a script can name the one it means.
std::string Repeats(const ObjectPath& path, std::size_t count) {
    const std::string how = std::to_string(count) + (path.isPath() ? " at " : " named ");
    return " (" + how + path.text() + (path.isPath() ? "; use a longer path)" : "; use a path)");
}

CommandAnswer FindObject(DriverContext& context, const DriverCommand& command) {
    const ObjectPath path(command.arg(0));
    const std::vector<GameObject*> found = path.FindAll(context.engine());
    if (found.empty()) {
        return CommandAnswer::Value("missing");
    }
    const std::string state = found.front()->activeInHierarchy() ? "active" : "inactive";
    return CommandAnswer::Value(found.size() == 1 ? state : state + Repeats(path, found.size()));
}

CommandAnswer CountObjects(DriverContext& context, const DriverCommand& command) {
    return CommandAnswer::Value(
        std::to_string(ObjectPath(command.arg(0)).FindAll(context.engine()).size()));
}

}  // namespace

void RegisterSceneCommands(CommandTable& table) {
    table.Register({"scene", "", 0, 0, &ActiveScene, "the active scene"});
    table.Register({"load", "NAME", 1, 1, &Load, "loads a scene and runs one frame"});
    table.Register({"find", "NAME", 1, 1, &FindObject,
                    "active, inactive or missing; says when the name repeats"});
    table.Register({"count", "NAME", 1, 1, &CountObjects, "how many objects have that name"});
}

}  // namespace longshot
