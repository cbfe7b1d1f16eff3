/*
 * Builds the world that the mission controller's tests share. The constructor resets the static
 * flags, writes a small catalogue in two languages, parses the English one and selects mission
 * 2/0/0. MakeGamePlay then creates a controller with its windows, labels, camera and layouts, and
 * lets it wake when all of them are assigned. Objects are looked up by name afterwards, so the
 * names given here are what the tests rely on.
 */
#include "mission/GamePlayFixture.h"

#include "ads/AdmobManager.h"
#include "aiming/ScopeHandler.h"
#include "aiming/ShootBullet.h"
#include "content/LanguageManager.h"
#include "content/LevelsManager.h"
#include "economy/CoinManager.h"
#include "mission/GamePlay.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Text.h"

namespace longshot::testing {

namespace {

// Ids and amounts are written as JSON strings, not numbers. The texts carry language and id, such
// as "en goal 1", so a test can tell which catalogue and mission a label came from. The coins must
// agree with kFirstReward and kReplayReward.
std::string MissionJson(int id, const std::string& lang) {
    const std::string n = std::to_string(id);
    return R"({"Name": ")" + lang + " courier " + n + R"(", "Id": ")" + n + R"(", "Goal": ")" +
           lang + " goal " + n + R"(", "Description": ")" + lang + " description " + n +
           R"(", "FailMessage": ")" + lang + " fail " + n + R"(", "SuccessMessage": ")" + lang +
           " success " + n +
           R"(", "Health": "100", "EnergyConsume": "1",
              "Rewards": {"First": {"Coin": "300", "Energy": "0"},
                          "Replay": {"Coin": "120", "Energy": "0"}}})";
}

// City 2, group 0 and missions 0 and 1 give the paths "Levels/2/0/0" and "Levels/2/0/1" seen in
// logged events.
std::string CatalogueJson(const std::string& lang) {
    return R"({"Cities": [{"Name": "Port", "Id": "2", "MissionGroups": [
        {"Name": "Docks", "Id": "0", "Missions": [)" +
           MissionJson(0, lang) + "," + MissionJson(1, lang) + "]}]}]}";
}

// LevelJsonName is the resource name without ".json", so it has to match the catalogue files
// written by the constructor.
constexpr const char* kLanguagesJson = R"({"Languages": [
    {"Name": "English", "Id": 0, "LevelJsonName": "levels-en", "Words": {}},
    {"Name": "Deutsch", "Id": 1, "LevelJsonName": "levels-de", "Words": {}}]})";

}  // namespace

GamePlayFixture::GamePlayFixture() {
    // The statics outlive scenes, so each test starts them as a fresh run would.
    GamePlay::isMissionFailed = GamePlay::isMissionCompleted = GamePlay::isStartLerpCam = false;
    GamePlay::enemyDeadCount = 0;
    ShootBullet::lastEnemy = false;
    ScopeHandler::toggleZoom = ScopeHandler::temp = false;
    AdmobManager::isCash = AdmobManager::isDiamond = AdmobManager::isEnergy = false;
    // The files come before the parse and before the language manager, so both find their data;
    // the selection comes last because it needs a parsed catalogue.
    resources.Write("levels-en.json", CatalogueJson("en"));
    resources.Write("levels-de.json", CatalogueJson("de"));
    resources.Write("languages.json", kLanguagesJson);
    levels().ParseAllLevels("levels-en");
    host().AddComponent<LanguageManager>();
    // EXPECT is used because a fatal ASSERT returns from the function, which GoogleTest does not
    // allow in a constructor.
    EXPECT_TRUE(levels().SelectMissionWithIds(2, 0, 0).ok());
}

GameObject& GamePlayFixture::MakeLabel(const std::string& name, const std::string& text) {
    GameObject& object = engine().CreateObject(name);
    object.AddComponent<Text>().SetText(text);
    return object;
}

GamePlay& GamePlayFixture::MakeGamePlay(bool layouts) {
    // Holds back the controller's Awake until this function returns. GamePlay picks its layout and
    // places player and camera on waking, so it must not wake while the fields below are still
    // unset.
    Engine::AwakeBatch batch(engine());
    GamePlay& controller = engine().CreateObject("GamePlay").AddComponent<GamePlay>();
    controller.player = player().ref();
    controller.headShotScore = 50;
    controller.bodyShotScore = 20;
    controller.lerpCam = engine().CreateObject("LerpCam").ref();
    controller.lerpCam->SetActive(false);
    // Away from every layout's start, so a test can tell whether the camera was moved at all.
    controller.lerpCam->transform().SetPosition({0, 30, 30});
    // The first two windows stay active and the other two are hidden, the reverse of the briefing
    // for WinMain, WinControls and WinInstruction. A test that sees the briefing therefore knows
    // the controller switched them.
    for (const char* window : {"WinControls", "WinMain", "WinRateUs", "WinInstruction"}) {
        engine().CreateObject(window);
    }
    controller.winControls = Named("WinControls").ref();
    controller.winMain = Named("WinMain").ref();
    controller.winRateUs = Named("WinRateUs").ref();
    controller.winRateUs->SetActive(false);
    controller.winInstruction = Named("WinInstruction").ref();
    controller.winInstruction->SetActive(false);
    controller.missionNoText = RefTo(*MakeLabel("MissionNoText").GetComponent<Text>());
    controller.missionTitleText = RefTo(*MakeLabel("MissionTitleText").GetComponent<Text>());
    controller.missionDetailText = RefTo(*MakeLabel("MissionDetailText").GetComponent<Text>());
    controller.txtTarget = RefTo(*MakeLabel("TxtTarget").GetComponent<Text>());
    if (!layouts) {
        return controller;
    }
    controller.missionGroups.resize(2);
    // Start and camera lie (6, 2, 10) apart, about 11.8 units, which is the length of the fly-in.
    // The x offsets of 0, 40 and 80 keep the layouts distinct, so a wrong choice shows in the
    // positions.
    auto layout = [&](const std::string& name, float x) {
        GamePlay::Levels level;
        level.levelObj = engine().CreateObject(name).ref();
        GameObject& start = engine().CreateObject(name + "Start");
        start.transform().SetPosition({x, 10, -15});
        start.transform().SetEulerAngles({0, 30, 0});
        GameObject& camera = engine().CreateObject(name + "Cam");
        camera.transform().SetPosition({x + 6, 12, -5});
        camera.transform().SetEulerAngles({10, 200, 0});
        level.startPos = start.ref();
        level.startCam = camera.ref();
        level.totalTarget = 3;
        return level;
    };
    controller.missionGroups[0].Missions = {layout("Level0", 0), layout("Level1", 40)};
    controller.missionGroups[1].Missions = {layout("OtherLevel", 80)};
    return controller;
}

// Finds hidden objects too, as windows and the camera are often inactive. The object must exist; a
// missing name is printed before the result is used.
GameObject& GamePlayFixture::Named(const std::string& name) {
    GameObject* object = engine().FindIncludingInactive(name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
}

Text& GamePlayFixture::Label(const std::string& name) {
    return *Named(name).GetComponent<Text>();
}

CoinManager& GamePlayFixture::coins() {
    return *host().GetComponent<CoinManager>();
}

// Counts just the objects that are still live, so a popup already destroyed does not add to the
// number.
std::size_t GamePlayFixture::Popups(const std::string& name) {
    std::size_t live = 0;
    for (GameObject* object : engine().FindAllNamed(name)) {
        live += object->IsLive() ? 1 : 0;
    }
    return live;
}

}  // namespace longshot::testing
