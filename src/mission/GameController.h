#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class FieldTable;
class OperationTable;
class TargetScript;

// Prepares a sniper mission when its scene loads: creates the active mission's level template,
// puts the player in place, logs the start, gives every target definition its body and look,
// and keeps the leftover looks for civilians created later. Authored content that breaks the
// set-up's rules (no template, no "PlayerPos", bad material indexes) is logged naming the
// template, and the mission stays idle: IsReady stays false, no body is made and the player is
// sent back to the mission screen.
class GameController : public Component {
  public:
    static constexpr std::string_view kTypeName = "GameController";
    static constexpr std::string_view kBodyTemplate = "Citizen/Enemy1";
    static constexpr std::string_view kMissionScreen = "MissionScreen";

    std::vector<Ref<GameObject>> SpawnPoints;
    std::vector<Ref<GameObject>> InitialSpawnPoints;
    std::vector<Ref<GameObject>> Targets;
    Ref<GameObject> Player;
    Ref<GameObject> PlayerPos;
    std::vector<Material> Materials;  // entries taken by targets are emptied
    std::vector<Material> CitizenMaterials;

    // When created: the level template, the player's place and the mission-start event.
    void Awake() override;
    // Once before the first frame (after the mission controller's, by scene order): a body and
    // a look for every target definition; the controller's kill total and intro camera anchor
    // (the last target's camera anchor, which so wins over the layout's) when one is live.
    // An idle mission loads "MissionScreen" instead.
    void Start() override;

    // One passer-by at a random "Spawn" point.
    void Spawn();
    // One passer-by at `pos` in a leftover look; null when no body could be made.
    GameObject* CreateCitizen(glm::vec3 pos);

    bool IsReady() const { return ready_; }
    const std::string& TemplatePath() const { return templatePath_; }
    // "Levels/" + city id + "/" + group id + "/" + mission id: where a mission's level lives.
    static std::string LevelPath(int cityId, int groupId, int missionId);

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    bool CreateLevel();
    bool SetUpTargets();
    void ReturnToMissionScreen();
    void PlacePlayer();
    void LogMissionStart();
    std::vector<TargetScript*> CheckedDefinitions();
    void SetUpTarget(TargetScript& definition);
    void KeepLeftoverMaterials();
    void Refuse(const std::string& why);

    std::string templatePath_;
    // Bodies are named Target1…, passers-by Passerby1…, so each figure has a name of its own.
    int targetsMade_ = 0;
    int passersByMade_ = 0;
    bool levelMade_ = false;
    bool ready_ = false;
};

}  // namespace longshot
