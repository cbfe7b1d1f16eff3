/*
 * Finds faults in level templates by making each one in an engine of its own and looking at the
 * objects that result. CheckCatalogue walks cities, groups and missions, builds the path of each
 * mission and passes those that exist to CheckTemplate, which runs one TemplateInspection. The
 * inspection checks the player position, then the targets, then reachability. That order matters,
 * because the target pass collects the route points that the reachability pass tests. Faults are
 * gathered as text rather than ending the run at the first, so an empty list means that none was
 * found.
 */
#include "mission/LevelTemplateCheck.h"

#include <set>
#include <utility>

#include "aiming/PlayerLookLimit.h"
#include "content/City.h"
#include "core/Enums.h"
#include "mission/Citizen.h"
#include "mission/GameController.h"
#include "mission/MissionScenes.h"
#include "mission/TargetActionData.h"
#include "mission/TargetScript.h"
#include "platform/json/RecordFromJson.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/scene/Engine.h"

namespace longshot {
namespace {

std::string Describe(glm::vec3 point) {
    return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ", " +
           std::to_string(point.z) + ")";
}

// One template instantiated in a world of its own, and what was found wrong with it.
class TemplateInspection {
  public:
    // The component types are registered here, before Run() makes the template, because the
    // template's objects are built from them. Options() is static, so engine_ can be initialised
    // first without touching members that are not yet set.
    TemplateInspection(const ResourceLoader& resources,
                       void (*registerComponents)(ComponentRegistry&), std::string path,
                       int materialCount)
        : engine_(Options(resources)), path_(std::move(path)), materialCount_(materialCount) {
        registerComponents(engine_.components());
    }

    // Meant for one call per inspection: the problem list is moved out to the caller. If the
    // template cannot be made there are no objects to check, so that one problem is the whole
    // answer.
    std::vector<std::string> Run() {
        InstantiateResult made = engine_.templates().Instantiate(path_);
        if (!made) {
            Problem("no level template could be made: " + made.error);
            return std::move(problems_);
        }
        CheckPlayerPos();
        CheckTargets();
        CheckReachable();
        return std::move(problems_);
    }

  private:
    static Engine::Options Options(const ResourceLoader& resources) {
        Engine::Options options;
        options.resources = resources.root();
        return options;
    }

    void Problem(const std::string& what) { problems_.push_back(path_ + ": " + what); }

    // Inactive objects count: figures and markers may be stored hidden.
    std::vector<GameObject*> Tagged(std::string_view tag) const {
        return engine_.FindGameObjectsWithTag(tag);
    }

    void CheckPlayerPos() {
        const auto positions = Tagged("PlayerPos");
        // The early return also protects front() below, which must not be called on an empty list.
        if (positions.size() != 1) {
            Problem("needs exactly one object tagged \"PlayerPos\", has " +
                    std::to_string(positions.size()));
            return;
        }
        if (positions.front()->GetComponent<PlayerLookLimit>() == nullptr) {
            Problem("\"" + positions.front()->name() + "\" (PlayerPos) has no PlayerLookLimit");
        }
    }

    // An index must lie in 0 to materialCount_ - 1 and be used once. With 4 materials, 0 to 3
    // pass, while 4 and -1 are reported as outside. A count of -1, which SceneMaterialCount gives
    // when it finds no set-up, puts every index outside.
    void CheckTargets() {
        std::set<int> indexes;
        for (const GameObject* definition : Tagged("TargetData")) {
            const std::string where = "target definition \"" + definition->name() + "\"";
            const auto* target = definition->GetComponent<TargetScript>();
            if (target == nullptr) {
                Problem(where + " has no TargetScript");
                continue;
            }
            CheckRoute(*target, where);
            const int index = target->MaterialIndex;
            // An index outside the range is not put into the set, so it is reported as outside and
            // not also as taken.
            if (index < 0 || index >= materialCount_) {
                Problem(where + ": MaterialIndex " + std::to_string(index) +
                        " is outside the scene's " + std::to_string(materialCount_) + " materials");
            } else if (!indexes.insert(index).second) {
                Problem(where + ": MaterialIndex " + std::to_string(index) +
                        " is taken by another definition");
            }
        }
    }

    // Checks one route and adds the positions of its sound steps to points_ for CheckReachable. A
    // step without action data is reported and left out, so it does not cause a second problem
    // about walking.
    void CheckRoute(const TargetScript& target, const std::string& where) {
        if (target.Route.empty()) {
            Problem(where + " has an empty route");
            return;
        }
        for (std::size_t i = 0; i < target.Route.size(); ++i) {
            const GameObject* step = target.Route[i].get();
            const auto* action = step != nullptr ? step->GetComponent<TargetActionData>() : nullptr;
            if (action == nullptr) {
                Problem(where + ": route step " + std::to_string(i) + " has no TargetActionData");
                continue;
            }
            if (i == 0 && action->Type != Enums::Action::Spawn) {
                Problem(where + ": the route must start with a Spawn step");
            }
            // step cannot be null here, since a null step gives a null action and was skipped
            // above.
            points_.push_back(
                {where + ", route step " + std::to_string(i), step->transform().position()});
        }
    }

    // Completes points_ with spawn points, civilians and their destinations, then tests the whole
    // list from the first spawn point. Without a navmesh or a spawn point there is nothing to test
    // from, so one problem is reported in place of one per point.
    void CheckReachable() {
        auto* navigation = engine_.FindWorld<NavigationWorld>();
        if (navigation == nullptr || !navigation->hasMesh()) {
            Problem("no navmesh was baked (a NavMeshSurface over walkable ground is needed)");
            return;
        }
        const auto spawns = Tagged("Spawn");
        if (spawns.empty()) {
            Problem("has no object tagged \"Spawn\"");
            return;
        }
        for (const GameObject* spawn : spawns) {
            points_.push_back(
                {"spawn point \"" + spawn->name() + "\"", spawn->transform().position()});
        }
        for (const GameObject* figure : Tagged("Citizen")) {
            const std::string where = "civilian \"" + figure->name() + "\"";
            points_.push_back({where, figure->transform().position()});
            // A destination is optional: a civilian without one is tested at its own position
            // alone.
            if (const auto* citizen = figure->GetComponent<Citizen>(); citizen && citizen->Dest) {
                points_.push_back(
                    {where + "'s destination", citizen->Dest->transform().position()});
            }
        }
        const glm::vec3 hub = spawns.front()->transform().position();
        for (const auto& [what, point] : points_) {
            if (!navigation->Reachable(hub, point)) {
                Problem(what + " at " + Describe(point) + " cannot be walked to from \"" +
                        spawns.front()->name() + "\"");
            }
        }
    }

    Engine engine_;
    std::string path_;
    int materialCount_;
    std::vector<std::pair<std::string, glm::vec3>> points_;
    std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> LevelTemplateCheck::CheckCatalogue(const JsonNode& catalogue) const {
    std::vector<std::string> problems;
    for (const City& city : RecordsFromJson<City>(catalogue["Cities"])) {
        for (const MissionGroup& group : city.MissionGroups) {
            for (const Mission& mission : group.Missions) {
                const std::string path = GameController::LevelPath(city.Id, group.Id, mission.Id);
                // A missing template is reported with the mission's name, which CheckTemplate does
                // not know, and is then skipped so that it is not reported twice.
                if (!resources_.Exists(path)) {
                    problems.push_back(path + ": mission \"" + mission.Name +
                                       "\" has no level template");
                    continue;
                }
                for (auto& problem : CheckTemplate(path)) {
                    problems.push_back(std::move(problem));
                }
            }
        }
    }
    return problems;
}

std::vector<std::string> LevelTemplateCheck::CheckTemplate(const std::string& path) const {
    return TemplateInspection(resources_, registerComponents_, path, materialCount_).Run();
}

// Reads the scene's JSON without building the scene. The first set-up found decides the answer:
// one with 4 entries in "Materials" gives 4.
int LevelTemplateCheck::SceneMaterialCount(const ResourceLoader& resources) {
    const auto scene = resources.LoadJson(kMissionSceneTemplate);
    if (!scene) {
        return -1;
    }
    // The set-up may sit anywhere in the scene's tree.
    std::vector<JsonNode> pending{(*scene)["objects"]};
    while (!pending.empty()) {
        // Copied before pop_back(), which destroys the element, and because the push_back() in the
        // loop may move the vector's storage.
        const JsonNode objects = pending.back();
        pending.pop_back();
        for (std::size_t i = 0; i < objects.Count(); ++i) {
            const JsonNode components = objects[i]["components"];
            for (std::size_t c = 0; c < components.Count(); ++c) {
                if (components[c]["type"].ReadString("") == GameController::kTypeName) {
                    return static_cast<int>(components[c]["fields"]["Materials"].Count());
                }
            }
            pending.push_back(objects[i]["children"]);
        }
    }
    return -1;
}

}  // namespace longshot
