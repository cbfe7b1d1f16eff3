/*
 * Builds the scene the mission tests run in and the JSON that feeds it. The constructor fills a
 * temporary resource directory, creates the engine over it, registers the components and adds the
 * managers, play screen, player and shooting object. StartMission then turns a LevelSpec into a
 * level file, selects that mission and adds its GameController, after which a test moves time on
 * with Step or StepUntil. The other helpers make figures and points, tune the selected weapon and
 * search the log.
 */
#include "mission/MissionFixture.h"

#include <glm/geometric.hpp>

#include "ads/AdmobManager.h"
#include "app/AllComponents.h"
#include "content/LevelsManager.h"
#include "content/WeaponsManager.h"
#include "economy/CoinManager.h"
#include "economy/EnergyManager.h"
#include "economy/SoundManager.h"
#include "mission/GameController.h"
#include "mission/GamePlay.h"
#include "mission/PlayScreenController.h"
#include "mission/PlayerShooting.h"
#include "mission/TargetScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/json/JsonNode.h"
#include "platform/scene/Engine.h"
#include "platform/time/ManualRealClock.h"
#include "platform/ui/RectTransform.h"

namespace longshot::testing {

namespace {

std::string Vec(glm::vec3 v) {
    // std::to_string prints six decimals, so {-5, 0, 0} becomes [-5.000000, 0.000000, 0.000000].
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           "]";
}

std::string MissionJson(int id) {
    // The id also makes the name: id 2 gives a mission "M2" with Id "2". Numbers are written as
    // JSON strings here.
    return R"({"Name": "M)" + std::to_string(id) + R"(", "Id": ")" + std::to_string(id) +
           R"(", "Health": "100", "EnergyConsume": "1",
              "Rewards": {"First": {"Coin": "10", "Energy": "0"},
                          "Replay": {"Coin": "5", "Energy": "0"}}})";
}

std::string CatalogueJson() {
    // Mission id 0 occurs in both cities, so a mission is identified by its city, group and
    // mission ids together, not by the last one alone.
    return R"({"Cities": [
        {"Name": "Testville", "Id": "0", "MissionGroups": [
            {"Name": "First", "Id": "1", "Missions": [)" +
           MissionJson(0) + "," + MissionJson(1) + "," + MissionJson(2) + "," + MissionJson(3) +
           R"(]}]},
        {"Name": "Othertown", "Id": "1", "MissionGroups": [
            {"Name": "Second", "Id": "2", "Missions": [)" +
           MissionJson(0) + "]}]}]}";
}

// Hidden until shown, like the packaged figure: coarse collider and outline on the root, the
// animated body below it.
constexpr const char* kFigureJson = R"({"objects": [
    {"id": 1, "name": "Enemy1", "active": false, "layer": 8,
     "components": [
        {"type": "Citizen", "fields": {"SMR": {"ref": 2}, "arrowObj": {"ref": 3},
                                       "targetCamPos": {"ref": 4}}},
        {"type": "NavMeshAgent"},
        {"type": "CapsuleCollider", "fields": {"radius": 0.35, "height": 1.8, "direction": 1,
                                               "center": [0, 0.9, 0]}},
        {"type": "OutlineTrigger", "enabled": false},
        {"type": "OutlineEffect", "enabled": false}],
     "children": [
        {"id": 2, "name": "Body", "layer": 9, "components": [
            {"type": "Animator"}, {"type": "SkinnedMeshRenderer"}, {"type": "MeshCollider", "enabled": false},
            {"type": "MeshColliderUpdate", "enabled": false}]},
        {"id": 3, "name": "arrowObj", "active": false},
        {"id": 4, "name": "targetCamPos", "position": [0, 1.6, 0.6]}]}]})";

// The floor box is 1 m thick and centred at y = -0.5, which puts its top at y = 0, the default
// height of route steps. It is one bare object, so whoever uses it has to wrap it in an "objects"
// array.
constexpr const char* kGroundJson = R"({"id": 1, "name": "Ground",
     "components": [{"type": "NavMeshSurface"}],
     "children": [{"id": 2, "name": "Floor", "components": [
        {"type": "NavMeshSource", "fields": {"walkable": true, "size": [40, 1, 40],
                                              "center": [0, -0.5, 0]}}]}]})";

constexpr const char* kPopupJson = R"({"objects": [{"name": "EnergyBuyPopup"}]})";

}  // namespace

std::string LevelJson(const LevelSpec& level) {
    // Starting with the ground means that every later object can be appended with a leading comma,
    // whichever optional parts the level has.
    std::string objects = kGroundJson;
    // Step ids start at 101, clear of the ground's 1 and 2. The counter is not reset between
    // targets, so ids stay unique across the whole file.
    int id = 100;
    if (level.playerPos) {
        objects += R"(, {"name": "PlayerPos", "tag": "PlayerPos", "position": )" +
                   Vec(level.playerPosAt) + R"(, "rotation": )" + Vec(level.playerPosEuler) +
                   R"(, "components": [{"type": "PlayerLookLimit", "fields": {"left": 40}}]})";
    }
    for (std::size_t i = 0; i < level.spawns.size(); ++i) {
        objects += R"(, {"name": "Spawn)" + std::to_string(i) +
                   R"(", "tag": "Spawn", "position": )" + Vec(level.spawns[i]) + "}";
    }
    for (std::size_t t = 0; t < level.targets.size(); ++t) {
        const TargetSpec& target = level.targets[t];
        std::string refs;
        std::string steps;
        for (std::size_t s = 0; s < target.route.size(); ++s) {
            const StepSpec& step = target.route[s];
            const int stepId = ++id;
            // A step's id is written twice, in the Route reference here and on the child object
            // below, and the two must agree. The first step takes no comma; an empty route leaves
            // both strings empty and still gives valid JSON.
            refs +=
                (s == 0 ? "" : ", ") + std::string(R"({"ref": )") + std::to_string(stepId) + "}";
            steps += (s == 0 ? "" : ", ") + std::string(R"({"id": )") + std::to_string(stepId) +
                     R"(, "name": "Step)" + std::to_string(s) + R"(", "position": )" +
                     Vec(step.at) +
                     R"(, "components": [{"type": "TargetActionData", "fields": {"Time": )" +
                     std::to_string(step.time) + R"(, "Type": )" +
                     std::to_string(static_cast<int>(step.type)) + R"(, "CanDie": )" +
                     (step.canDie ? "true" : "false") + "}}]}";
        }
        // The name comes from the position in level.targets, so the second definition is
        // "Target1", the name that problem messages quote.
        objects +=
            R"(, {"name": "Target)" + std::to_string(t) +
            R"(", "tag": "TargetData", "components": [{"type": "TargetScript", "fields": {"MaterialIndex": )" +
            std::to_string(target.materialIndex) + R"(, "Route": [)" + refs +
            R"(]}}], "children": [)" + steps + "]}";
    }
    return R"({"objects": [)" + objects + "]}";
}

std::vector<Material> NamedMaterials(int count) {
    std::vector<Material> materials;
    for (int i = 0; i < count; ++i) {
        // Both name and colour tell the materials apart: Look0 has red 0 and Look3 has red 0.3.
        materials.push_back(
            Material{"Look" + std::to_string(i), {0.1f * static_cast<float>(i), 0, 0, 1}});
    }
    return materials;
}

MissionFixture::MissionFixture() {
    // The packaged resources are copied before the test files are written, so that a test file
    // replaces a packaged one of the same name. The other order would let the copy overwrite the
    // test's catalogue and figure.
    std::filesystem::copy(ResourceLoader::DefaultRoot(), resources.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    resources.Write("levels-en.json", CatalogueJson());
    resources.Write("Citizen/Enemy1.json", kFigureJson);
    resources.Write("Popups/EnergyBuyPopup.json", kPopupJson);

    Engine::Options options;
    options.resources = resources.path();
    engine_ = std::make_unique<Engine>(std::move(options));
    // Templates name their components by type string, so the types are registered before anything
    // is instantiated from JSON.
    RegisterAllComponents(engine_->components());

    host_ = &engine_->CreateObject("MainParent");
    host_->SetTag("MainScripts");
    auto& sound = host_->AddComponent<SoundManager>();
    sound.Theme->SetClip("Music/Theme");
    sound.City->SetClip("Ambience/City");
    sound.Shoot->SetClip("Effects/Shoot");
    sound.Theme->Play();  // the menus' music is on when the mission scene comes
    host_->AddComponent<CoinManager>();
    host_->AddComponent<EnergyManager>();
    host_->AddComponent<WeaponsManager>();
    host_->AddComponent<LevelsManager>();
    host_->AddComponent<AdmobManager>();

    GameObject& screenObject = engine_->CreateObject("PlayScreenController");
    screenObject.SetTag("PlayScreenController");
    screen_ = &screenObject.AddComponent<PlayScreenController>();
    player_ = &engine_->CreateObject("Player");
    player_->SetTag("Player");
    GameObject& holder = engine_->CreateObject("BulletHolder");
    holder.AddComponent<RectTransform>();
    shooting_ = &engine_->CreateObject("Shooting").AddComponent<PlayerShooting>();
    shooting_->PlayScreenCtrl = RefTo(*screen_);
    shooting_->BulletHolder = holder.ref();
}

MissionFixture::~MissionFixture() = default;

GameController& MissionFixture::StartMission(const LevelSpec& level,
                                             std::vector<Material> materials, int city, int group,
                                             int mission, bool withGamePlay) {
    // The level file is in place before the mission is selected and before its GameController
    // exists. City 0, group 1, mission 0 goes to Levels/0/1/0.json.
    resources.Write("Levels/" + std::to_string(city) + "/" + std::to_string(group) + "/" +
                        std::to_string(mission) + ".json",
                    LevelJson(level));
    // EXPECT rather than ASSERT, because the fatal macros return without a value and this function
    // has to return a reference.
    EXPECT_TRUE(levels().SelectMissionWithIds(city, group, mission).ok());
    if (withGamePlay) {
        // The batch spans this block, so the layout is filled in while it is held, and it ends
        // before the GameController is created.
        Engine::AwakeBatch batch(*engine_);
        GameObject& anchor = engine_->CreateObject("Anchor");
        gamePlay_ = &engine_->CreateObject("GamePlay").AddComponent<GamePlay>();
        // Groups and missions are indexed by id, so each list is sized to id + 1 and its last
        // entry is the one wanted. Group 1 gives two groups, of which the first stays empty.
        gamePlay_->missionGroups.resize(static_cast<std::size_t>(group) + 1);
        auto& missions = gamePlay_->missionGroups.back().Missions;
        missions.resize(static_cast<std::size_t>(mission) + 1);
        missions.back().startPos = anchor.ref();
        missions.back().startCam = anchor.ref();
    }
    GameObject& object = engine_->CreateObject("GameController");
    auto& controller = object.AddComponent<GameController>();
    // No frame has run since the component was added, so a test can still change the controller's
    // fields before its first Step.
    controller.Materials = std::move(materials);
    return controller;
}

void MissionFixture::AddGround() {
    const std::string text = std::string(R"({"objects": [)") + kGroundJson + "]}";
    auto parsed = JsonNode::Parse(text);
    ASSERT_TRUE(parsed.ok());
    ASSERT_TRUE(engine_->templates().InstantiateJson(parsed.root(), "test ground"));
}

GameObject& MissionFixture::MakeFigure(const std::string& tag, glm::vec3 at) {
    GameObject* body = engine_->templates().Instantiate("Citizen/Enemy1").first();
    EXPECT_NE(body, nullptr);
    body->SetTag(tag);
    body->transform().SetPosition(at);
    // The template is authored inactive, so the tag and position are already set when the figure
    // becomes active.
    body->SetActive(true);
    return *body;
}

GameObject& MissionFixture::MakePoint(const std::string& name, const std::string& tag,
                                      glm::vec3 at) {
    GameObject& point = engine_->CreateObject(name);
    point.SetTag(tag);
    point.transform().SetPosition(at);
    return point;
}

void MissionFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves before the frame, so the frame sees the 0.1 s as elapsed. The cast is
        // unchecked and relies on the engine's real clock being a ManualRealClock.
        static_cast<ManualRealClock&>(engine_->realClock()).Advance(kStep);
        engine_->Frame();
    }
}

bool MissionFixture::StepUntil(const std::function<bool()>& condition, int limit) {
    // The condition is tested before each step, so one that already holds costs no frame. The
    // default limit of 600 frames amounts to 60 s of game time.
    for (int i = 0; i < limit && !condition(); ++i) {
        Step();
    }
    // Asked once more because the loop may have ended on its limit; the condition should therefore
    // have no side effects.
    return condition();
}

LevelsManager& MissionFixture::levels() {
    return *host_->GetComponent<LevelsManager>();
}

void MissionFixture::SetWeaponDamage(int damage) {
    Weapon* weapon = host_->GetComponent<WeaponsManager>()->SelectedWeapon();
    ASSERT_NE(weapon, nullptr);
    weapon->BaseDamage = damage;
    // Upgrades are dropped so that the damage comes from the base value alone, which the assertion
    // below confirms.
    weapon->UpgradeLevels.clear();
    ASSERT_EQ(weapon->Damage(), damage);
}

void MissionFixture::SetWeaponClip(int clipSize, float reloadTime) {
    Weapon* weapon = host_->GetComponent<WeaponsManager>()->SelectedWeapon();
    ASSERT_NE(weapon, nullptr);
    weapon->BaseClipSize = clipSize;
    weapon->BaseReloadTime = reloadTime;
    weapon->UpgradeLevels.clear();
    ASSERT_EQ(weapon->ClipSize(), clipSize);
}

std::size_t MissionFixture::LogCount(const std::string& line) const {
    std::size_t count = 0;
    for (const auto& logged : engine_->log().lines()) {
        // The whole line has to match here, whereas Logged accepts a fragment.
        count += logged.text == line ? 1 : 0;
    }
    return count;
}

bool MissionFixture::Logged(const std::string& fragment) const {
    return engine_->log().Contains(fragment);
}

std::vector<GameObject*> MissionFixture::Bodies() const {
    // Target definitions in a level carry the tag "TargetData", so they are not among the results.
    return engine_->FindGameObjectsWithTag("Target");
}

TargetScript& MissionFixture::DefinitionOf(GameObject& definition) {
    // The object must carry a TargetScript, as the "TargetData" objects written by LevelJson do.
    return *definition.GetComponent<TargetScript>();
}

bool Near(glm::vec3 a, glm::vec3 b, float tolerance) {
    // Height is ignored and the limit is inclusive: (0, 0, 0) and (0, 5, 0.2) count as near at a
    // tolerance of 0.3.
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)) <= tolerance;
}

}  // namespace longshot::testing
