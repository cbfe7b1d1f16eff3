/*
 * Driver commands that start a chosen mission and print one line about the walking figures.
 * Registration puts both handlers in the command table, where each takes the driver context and
 * the parsed command and answers with a value or a failure text. Opening goes through the levels
 * manager, then the scene loader, then one frame, and stops at the first step that fails. Listing
 * changes nothing: it builds the text from each Citizen, joined with the TargetScript that drives
 * the same body, if there is one.
 */
#include "app/MissionCommands.h"

#include <cstdio>
#include <string>

#include "app/CommandTable.h"
#include "app/DriverCommand.h"
#include "app/DriverContext.h"
#include "content/LevelsManager.h"
#include "core/Enums.h"
#include "mission/Citizen.h"
#include "mission/MissionScenes.h"
#include "mission/TargetActionData.h"
#include "mission/TargetScript.h"
#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"

namespace longshot {
namespace {

CommandAnswer OpenMission(DriverContext& context, const DriverCommand& command) {
    const auto city = command.IntArg(0);
    const auto group = command.IntArg(1);
    const auto mission = command.IntArg(2);
    // An id that is no whole number comes back empty, so the dereferences further down rely on
    // this check.
    if (!city || !group || !mission) {
        return CommandAnswer::Failed("the city, group and mission ids must be whole numbers");
    }
    LevelsManager* levels = LevelsManager::Instance();
    if (levels == nullptr) {
        return CommandAnswer::Failed("the mission catalogue is not loaded yet (no manager host)");
    }
    // The choice is made before the scene loads, so the mission is already current when the
    // scene's objects start; a refusal here leaves the running scene alone.
    if (Status chosen = levels->SelectMissionWithIds(*city, *group, *mission); !chosen) {
        return CommandAnswer::Failed(chosen.why());
    }
    SceneLoader& scenes = context.engine().scenes();
    if (!scenes.LoadScene(kMissionScene)) {
        return CommandAnswer::Failed("no scene named " +
                                     CommandAnswer::Quoted(std::string(kMissionScene)));
    }
    // The scene switches at the end of a frame, so without this one activeScene() below would
    // still name the old scene.
    context.RunFrame();
    return CommandAnswer::Done("mission " + std::to_string(*city) + "/" + std::to_string(*group) +
                               "/" + std::to_string(*mission) + " in scene " +
                               scenes.activeScene());
}

// Rounds to one decimal, so 12.34 becomes "12.3"; text too long for the buffer is cut short, not
// written past its end.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// The definition that drives a target body, if any.
const TargetScript* DefinitionOf(const Engine& engine, const GameObject& body) {
    // Compares addresses, not names, so two figures with the same name keep their own definitions.
    for (const TargetScript* target : engine.FindObjectsOfType<TargetScript>(true)) {
        if (target->TargetObj.get() == &body) {
            return target;
        }
    }
    return nullptr;
}

// A target's place in its route, as "step 2/4 Walk"; the others' pose.
std::string Doing(const Engine& engine, const Citizen& figure) {
    if (const TargetScript* target = DefinitionOf(engine, figure.gameObject())) {
        // Tested before the step, so a target that got away reports that even if it still holds an
        // action.
        if (target->TargetEscaped) {
            return "escaped";
        }
        const TargetActionData* step = target->actionData.get();
        if (step == nullptr) {
            return "waiting to start";
        }
        return "step " + std::to_string(target->NextActionIndex) + "/" +
               std::to_string(target->Route.size()) + " " + std::string(NameOf(step->Type));
    }
    if (const auto* renderer = figure.SMR.get()) {
        return std::string(renderer->poseName());
    }
    return "no pose";
}

// Gives, for example, "name tag (1.0, 0.0, 12.5) alive hidden step 2/4 Walk"; "hidden" appears
// only when the object or one of its parents is inactive.
std::string Describe(const Engine& engine, const Citizen& figure) {
    const GameObject& object = figure.gameObject();
    const glm::vec3 at = object.transform().position();
    return object.name() + " " + object.tag() + " (" + Number(at.x) + ", " + Number(at.y) + ", " +
           Number(at.z) + ") " + (figure.IsDead ? "dead" : "alive") +
           (object.activeInHierarchy() ? "" : " hidden") + " " + Doing(engine, figure);
}

CommandAnswer ListFigures(DriverContext& context, const DriverCommand& /*command*/) {
    const Engine& engine = context.engine();
    std::string line;
    for (const Citizen* figure : engine.FindObjectsOfType<Citizen>(true)) {
        line += (line.empty() ? "" : "; ") + Describe(engine, *figure);
    }
    return CommandAnswer::Value(line.empty() ? "none" : line);
}

}  // namespace

// The two numbers are the fewest and the most arguments, so OpenMission can read arguments 0 to 2
// without counting them.
void RegisterMissionCommands(CommandTable& table) {
    table.Register({"mission", "CITY GROUP MISSION", 3, 3, &OpenMission,
                    "makes that mission active and loads the mission scene"});
    table.Register({"figures", "", 0, 0, &ListFigures,
                    "every walking figure: name, tag, position, alive or dead, what it does"});
}

}  // namespace longshot
