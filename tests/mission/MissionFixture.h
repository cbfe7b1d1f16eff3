#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/Enums.h"
#include "platform/render/Material.h"
#include "support/TempDir.h"

namespace longshot {

class Citizen;
class Engine;
class GameController;
class GamePlay;
class GameObject;
class LevelsManager;
class PlayScreenController;
class PlayerShooting;
class TargetScript;

namespace testing {

// One step of a route in a test level.
struct StepSpec {
    Enums::Action type;
    glm::vec3 at{0, 0, 0};
    float time = 0;
    bool canDie = true;
};

struct TargetSpec {
    std::vector<StepSpec> route;
    int materialIndex = 0;
};

// A test level: flat walkable ground 40 m across around the origin, a player position, spawn
// points and target definitions.
struct LevelSpec {
    bool playerPos = true;
    glm::vec3 playerPosAt{0, 10, -15};
    glm::vec3 playerPosEuler{5, 30, 0};
    std::vector<glm::vec3> spawns;
    std::vector<TargetSpec> targets;
};

std::string LevelJson(const LevelSpec& level);
std::vector<Material> NamedMaterials(int count);

// A mission scene on manual clocks, over a copy of the packaged resources with a small
// catalogue (city 0 group 1 missions 0–3, city 1 group 2 mission 0, all of health 100), a
// simplified figure "Citizen/Enemy1" and an energy popup. The scene holds the manager host,
// the play screen, the player and the shot's PlayerShooting (bound to the play screen, its
// icons under "BulletHolder"); frames are 0.1 s.
class MissionFixture : public ::testing::Test {
  protected:
    static constexpr double kStep = 0.1;

    MissionFixture();
    ~MissionFixture() override;

    // Writes the level at Levels/city/group/mission and makes the set-up for that mission;
    // with `withGamePlay`, the mission controller before it, as scenes order them, with a
    // layout for that mission whose intro camera starts at its anchor.
    GameController& StartMission(const LevelSpec& level, std::vector<Material> materials,
                                 int city = 0, int group = 1, int mission = 0,
                                 bool withGamePlay = false);
    // Just the walkable ground, for figures made without a set-up.
    void AddGround();
    // A figure from "Citizen/Enemy1" with the tag, at `at`, shown.
    GameObject& MakeFigure(const std::string& tag, glm::vec3 at);
    GameObject& MakePoint(const std::string& name, const std::string& tag, glm::vec3 at);

    void Step(int frames = 1);
    bool StepUntil(const std::function<bool()>& condition, int limit = 600);

    Engine& engine() { return *engine_; }
    LevelsManager& levels();
    PlayScreenController& screen() { return *screen_; }
    PlayerShooting& shooting() { return *shooting_; }
    GameObject& player() { return *player_; }
    GameObject& host() { return *host_; }
    GamePlay& gamePlay() { return *gamePlay_; }
    void SetWeaponDamage(int damage);
    // Before the first frame, so the shot's clip is made with it.
    void SetWeaponClip(int clipSize, float reloadTime);
    std::size_t LogCount(const std::string& line) const;
    bool Logged(const std::string& fragment) const;
    std::vector<GameObject*> Bodies() const;
    static TargetScript& DefinitionOf(GameObject& definition);

    TempDir resources;

  private:
    std::unique_ptr<Engine> engine_;
    GameObject* host_ = nullptr;
    PlayScreenController* screen_ = nullptr;
    PlayerShooting* shooting_ = nullptr;
    GameObject* player_ = nullptr;
    GamePlay* gamePlay_ = nullptr;
};

// True when a and b are within `tolerance` metres on the ground plane.
bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 0.3f);

}  // namespace testing
}  // namespace longshot
