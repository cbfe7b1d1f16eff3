/*
 * Builds a sniper mission in two stages that hand over through flags. Awake creates the level
 * template and places the player, leaving levelMade_ false if either the template or the start
 * place is missing; Start then checks every target definition before it makes a single body, and
 * sets ready_. Materials work as a pool: each target claims one slot by index and empties it, and
 * what remains becomes the wardrobe for passers-by. The live GamePlay is told the number of
 * targets and where its intro camera should fly.
 */
#include "mission/GameController.h"

#include <set>
#include <string>

#include "ads/AdmobManager.h"
#include "content/LevelsManager.h"
#include "mission/Citizen.h"
#include "mission/GamePlay.h"
#include "mission/PlayScreenController.h"
#include "mission/TargetScript.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/render/OutlineEffect.h"
#include "platform/render/OutlineTrigger.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"

namespace longshot {

namespace {

// Expects no null entries, since each object is dereferenced to get its Ref. The result keeps the
// order of the search.
std::vector<Ref<GameObject>> RefsOf(const std::vector<GameObject*>& objects) {
    std::vector<Ref<GameObject>> refs;
    refs.reserve(objects.size());
    for (GameObject* object : objects) {
        refs.push_back(object->ref());
    }
    return refs;
}

template <typename T>
void EnableAllBelow(GameObject& root) {
    for (T* component : root.GetComponentsInChildren<T>(true)) {
        component->SetEnabled(true);
    }
}

}  // namespace

// The level template comes first because the tag searches below must be able to find the objects
// it brings in.
void GameController::Awake() {
    levelMade_ = CreateLevel();
    if (!levelMade_) {
        return;
    }
    SpawnPoints = RefsOf(engine().FindGameObjectsWithTag("Spawn"));
    if (GameObject* player = engine().FindWithTag("Player")) {
        Player = player->ref();
    }
    if (GameObject* place = engine().FindWithTag("PlayerPos")) {
        PlayerPos = place->ref();
    }
    InitialSpawnPoints = RefsOf(engine().FindGameObjectsWithTag("InitialS"));
    if (!PlayerPos) {
        Refuse("has no object tagged \"PlayerPos\"");
        // The template's objects already exist at this point. Taking levelMade_ back makes
        // SetUpTargets fail, so Start leaves for the mission screen just as it does when the
        // template could not be created.
        levelMade_ = false;
        return;
    }
    PlacePlayer();
    LogMissionStart();
}

// City 1, group 0, mission 4 gives "Levels/1/0/4". The string serves both as the template to
// instantiate and as the name of the mission-start event.
std::string GameController::LevelPath(int cityId, int groupId, int missionId) {
    return "Levels/" + std::to_string(cityId) + "/" + std::to_string(groupId) + "/" +
           std::to_string(missionId);
}

bool GameController::CreateLevel() {
    const LevelsManager* levels = nullptr;
    if (GameObject* host = engine().FindWithTag("MainScripts")) {
        levels = host->GetComponent<LevelsManager>();
    }
    if (levels == nullptr) {
        log().Error(
            "GameController: no LevelsManager on the object tagged \"MainScripts\"; "
            "the mission stays idle");
        return false;
    }
    // Stored before the attempt, so that Refuse and ReturnToMissionScreen can name the template
    // even when creating it fails.
    templatePath_ = LevelPath(levels->ActiveCity().Id, levels->ActiveMissionGroup().Id,
                              levels->ActiveMission().Id);
    if (auto made = engine().templates().Instantiate(templatePath_); !made) {
        Refuse("could not be created: " + made.error);
        return false;
    }
    return true;
}

void GameController::PlacePlayer() {
    if (!Player) {
        log().Warning("GameController: level template \"" + templatePath_ +
                      "\": no object tagged \"Player\" to put at \"PlayerPos\"");
        return;
    }
    Player->transform().SetPosition(PlayerPos->transform().position());
    Player->transform().SetRotation(PlayerPos->transform().rotation());
}

void GameController::LogMissionStart() {
    AdmobManager* ads = nullptr;
    if (GameObject* host = engine().FindWithTag("MainScripts")) {
        ads = host->GetComponent<AdmobManager>();
    }
    // An ads manager on the tagged host is preferred; the shared instance is the fallback, and
    // with neither the start simply goes unlogged.
    if (ads == nullptr) {
        ads = AdmobManager::Instance();
    }
    if (ads != nullptr) {
        ads->LogEvent(templatePath_);
    }
}

void GameController::Start() {
    ready_ = SetUpTargets();
    if (!ready_) {
        ReturnToMissionScreen();
    }
}

bool GameController::SetUpTargets() {
    if (!levelMade_) {
        return false;
    }
    Targets = RefsOf(engine().FindGameObjectsWithTag("TargetData"));
    const std::vector<TargetScript*> definitions = CheckedDefinitions();
    // CheckedDefinitions reports a refusal as an empty list, which the sizes reveal: three targets
    // with one bad index give 0 against 3. A level without any "TargetData" gives 0 against 0 and
    // passes, so it counts as ready with no targets.
    if (definitions.size() != Targets.size()) {
        return false;
    }
    // Replaces the total that GamePlay::Awake took from its layout, so the kill count is measured
    // against the definitions actually found.
    if (GamePlay::ins != nullptr && GamePlay::ins->IsLive()) {
        GamePlay::ins->totalenemies = static_cast<int>(definitions.size());
    }
    // Bodies are made only after every definition has passed, so a refused mission is never left
    // half populated.
    for (TargetScript* definition : definitions) {
        SetUpTarget(*definition);
    }
    // Has to follow the loop, because the slots emptied by SetUpTarget are what tells a used
    // material from a leftover one.
    KeepLeftoverMaterials();
    return true;
}

// A mission that cannot be played would leave the player stuck at its briefing.
void GameController::ReturnToMissionScreen() {
    log().Warning("GameController: mission \"" + templatePath_ + "\" cannot be played; back to \"" +
                  std::string(kMissionScreen) + "\"");
    GameObject* screenObject = engine().FindWithTag(PlayScreenController::kTag);
    if (auto* screen =
            screenObject ? screenObject->GetComponent<PlayScreenController>() : nullptr) {
        // The play screen's own way out is used when there is one; loading the scene directly is
        // the fallback, so a missing controller cannot keep the player here.
        screen->GoToMissionsScreen();
    } else {
        engine().scenes().LoadScene(kMissionScreen);
    }
}

// Returns one definition per entry of Targets, in the same order, or an empty list as soon as one
// rule is broken. SetUpTarget relies on these checks and indexes Materials without testing again.
std::vector<TargetScript*> GameController::CheckedDefinitions() {
    if (Materials.size() < Targets.size()) {
        Refuse("has " + std::to_string(Targets.size()) + " target definitions but only " +
               std::to_string(Materials.size()) + " materials");
        return {};
    }
    std::vector<TargetScript*> definitions;
    std::set<int> taken;
    for (const Ref<GameObject>& target : Targets) {
        auto* definition = target->GetComponent<TargetScript>();
        const std::string where = "target definition \"" + target->name() + "\"";
        if (definition == nullptr) {
            Refuse(where + " has no TargetScript");
            return {};
        }
        const int index = definition->MaterialIndex;
        if (index < 0 || index >= static_cast<int>(Materials.size())) {
            Refuse(where + ": MaterialIndex " + std::to_string(index) + " is outside the " +
                   std::to_string(Materials.size()) + " materials");
            return {};
        }
        // The insert reports false for an index already in the set: with indexes 2, 0, 2 the third
        // definition is refused. Sharing a slot would dress the second body in a material that the
        // first had already emptied.
        if (!taken.insert(index).second) {
            Refuse(where + ": MaterialIndex " + std::to_string(index) +
                   " is already taken by another definition");
            return {};
        }
        definitions.push_back(definition);
    }
    return definitions;
}

void GameController::SetUpTarget(TargetScript& definition) {
    auto made = engine().templates().Instantiate(kBodyTemplate);
    GameObject* body = made.first();
    Citizen* figure = body != nullptr ? body->GetComponent<Citizen>() : nullptr;
    if (figure == nullptr) {
        log().Error("GameController: body template \"" + std::string(kBodyTemplate) +
                    "\" made no figure with a Citizen for \"" + definition.gameObject().name() +
                    "\"");
        return;
    }
    // Targets and passers-by come from the same body template, so the tag given here is what makes
    // this figure a target.
    body->SetTag(std::string(Citizen::kTargetTag));
    body->SetName("Target" + std::to_string(++targetsMade_));
    definition.SetTargetObject(*body);
    if (figure->arrowObj) {
        figure->arrowObj->SetActive(true);
    }
    // Only targets get this; CreateCitizen leaves the outline components of a passer-by as the
    // template stored them.
    EnableAllBelow<OutlineTrigger>(*body);
    EnableAllBelow<OutlineEffect>(*body);
    // A reference, so that the slot itself can be emptied below. The figure must receive the
    // material before that, or it would be given an empty one.
    auto& material = Materials[static_cast<std::size_t>(definition.MaterialIndex)];
    figure->SetMaterial(material);
    material = Material{};
    // With several targets the last one wins.
    if (GamePlay::ins != nullptr && GamePlay::ins->IsLive()) {
        GamePlay::ins->lerpCamTarget = figure->targetCamPos;
    }
}

// With five materials and targets holding indexes 1 and 3, entries 0, 2 and 4 are copied. The list
// is cleared first, so entries authored in the scene do not survive, and slots that were empty
// from the start are skipped as well.
void GameController::KeepLeftoverMaterials() {
    CitizenMaterials.clear();
    for (const Material& material : Materials) {
        if (!material.empty()) {
            CitizenMaterials.push_back(material);
        }
    }
}

void GameController::Spawn() {
    if (SpawnPoints.empty()) {
        log().Warning("GameController: no \"Spawn\" point to create a passer-by at");
        return;
    }
    // The size is passed as the upper bound, which relies on Range leaving it out: four points
    // need a pick from 0 to 3.
    const int picked = engine().random().Range(0, static_cast<int>(SpawnPoints.size()));
    // A reference that no longer leads to an object ends the call without a passer-by; no other
    // point is tried.
    if (GameObject* point = SpawnPoints[static_cast<std::size_t>(picked)].get()) {
        CreateCitizen(point->transform().position());
    }
}

GameObject* GameController::CreateCitizen(glm::vec3 pos) {
    auto made = engine().templates().Instantiate(kBodyTemplate);
    GameObject* body = made.first();
    if (body == nullptr) {
        log().Error("GameController: body template \"" + std::string(kBodyTemplate) +
                    "\" could not be made: " + made.error);
        return nullptr;
    }
    body->SetTag(std::string(Citizen::kPasserByTag));
    body->SetName("Passerby" + std::to_string(++passersByMade_));
    body->transform().SetPosition(pos);
    // A body without a Citizen, or a mission whose materials were all claimed, keeps the
    // template's look. That only earns a warning, and the passer-by is still shown and returned.
    if (auto* figure = body->GetComponent<Citizen>(); figure && !CitizenMaterials.empty()) {
        const int picked = engine().random().Range(0, static_cast<int>(CitizenMaterials.size()));
        figure->SetMaterial(CitizenMaterials[static_cast<std::size_t>(picked)]);
    } else {
        log().Warning("GameController: no leftover material for a passer-by");
    }
    // Activated last, so that tag, name, place and look are already set when a body stored hidden
    // is first shown.
    body->SetActive(true);
    return body;
}

// Only logs. Each caller must also return its own failure value, since that is what really stops
// the set-up.
void GameController::Refuse(const std::string& why) {
    log().Error("GameController: level template \"" + templatePath_ + "\" " + why +
                "; the mission stays idle");
}

// IsReady and TemplatePath are read-only here, so the outcome of the set-up can be read through
// the table but not changed.
const FieldTable& GameController::Fields() {
    static constexpr Field fields[] = {
        MakeField<&GameController::SpawnPoints>("SpawnPoints"),
        MakeField<&GameController::InitialSpawnPoints>("InitialSpawnPoints"),
        MakeField<&GameController::Targets>("Targets"),
        MakeField<&GameController::Player>("Player"),
        MakeField<&GameController::PlayerPos>("PlayerPos"),
        MakeField<&GameController::Materials>("Materials"),
        MakeField<&GameController::CitizenMaterials>("CitizenMaterials"),
        MakeReadOnly<&GameController::IsReady>("IsReady"),
        MakeReadOnly<&GameController::TemplatePath>("TemplatePath"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& GameController::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&GameController::Spawn>("Spawn"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
