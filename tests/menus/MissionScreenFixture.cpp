/*
 * Drives the packaged mission screen for its tests. The constructor fills the engine's component
 * and scene registries, Open() loads the scene and runs a frame, and the accessors then search the
 * live scene afresh on each call, so they still work after a second Open(). They dereference what
 * they find, so a successful Open() has to come first. Logged events are read back from the
 * engine's log lines.
 */
#include "menus/MissionScreenFixture.h"

#include "app/AllScenes.h"
#include "content/LevelsManager.h"
#include "content/WeaponsManager.h"
#include "economy/EnergyManager.h"
#include "menus/MissionScreenController.h"
#include "menus/MissionScreenScenes.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace longshot::testing {

namespace {

// The shared top bar is another screen's work; until it is in the build, the scene's bar is
// an empty stand-in so the rest of the screen can load.
class TopBarStandIn : public Component {
  public:
    static constexpr std::string_view kTypeName = "TopBarController";
};

}  // namespace

MissionScreenFixture::MissionScreenFixture() {
    if (engine().components().Find(TopBarStandIn::kTypeName) == nullptr) {
        engine().components().Register<TopBarStandIn>();
    }
    RegisterAllScenes(engine().scenes());
    for (std::string_view standIn : {"Loading", "WeaponScreen"}) {
        engine().scenes().Register(std::string(standIn), [](Engine&) {});
    }
}

void MissionScreenFixture::Open() {
    ASSERT_TRUE(engine().scenes().LoadImmediately(kMissionScreenScene));
    Step();
    // A failure here returns from Open() alone, not from the calling test. The log goes into the
    // message to show what went wrong during the load.
    if (engine().FindObjectOfType<MissionScreenController>() == nullptr ||
        LevelsManager::Instance() == nullptr) {
        std::string lines;
        for (const auto& line : engine().log().lines()) {
            lines += line.text + "\n";
        }
        FAIL() << "the screen or its manager host is missing; the log:\n" << lines;
    }
}

bool MissionScreenFixture::SettleMaps() {
    // At 1/60 s a frame, 600 frames give the slide ten seconds before the wait gives up.
    for (int i = 0; i < 600 && screen().TweenMap; ++i) {
        Step();
    }
    Step();  // the older maps' destruction ends with the frame
    return !screen().TweenMap;
}

MissionScreenController& MissionScreenFixture::screen() {
    auto* found = engine().FindObjectOfType<MissionScreenController>();
    EXPECT_NE(found, nullptr);
    return *found;
}

LevelsManager& MissionScreenFixture::levels() {
    return *LevelsManager::Instance();
}

EnergyManager& MissionScreenFixture::energy() {
    return *engine().FindObjectOfType<EnergyManager>();
}

GameObject& MissionScreenFixture::Named(std::string_view name) {
    // Hidden objects are found as well, so Shown() can answer false for one instead of failing the
    // lookup.
    GameObject* found = engine().FindIncludingInactive(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

Text& MissionScreenFixture::TextOf(std::string_view name) {
    return *Named(name).GetComponent<Text>();
}

Button& MissionScreenFixture::ButtonOf(std::string_view name) {
    return *Named(name).GetComponent<Button>();
}

bool MissionScreenFixture::Shown(std::string_view name) {
    return Named(name).activeInHierarchy();
}

void MissionScreenFixture::SetWeaponDamage(int damage) {
    Weapon* weapon = WeaponsManager::Instance()->SelectedWeapon();
    ASSERT_NE(weapon, nullptr);
    weapon->BaseDamage = damage;
    // With no upgrade levels left, the weapon's damage is its base damage alone, which the last
    // check confirms.
    weapon->UpgradeLevels.clear();
    ASSERT_EQ(weapon->Damage(), damage);
}

void MissionScreenFixture::Complete(int cityId, int groupId, int missionId) {
    // The flag is set through the active mission, so the mission is selected first, and it stays
    // selected afterwards.
    ASSERT_TRUE(levels().SelectMissionWithIds(cityId, groupId, missionId).ok());
    levels().ActiveMission().Completed = true;
    levels().SaveGame();
}

std::size_t MissionScreenFixture::EventsLogged() {
    std::size_t count = 0;
    for (const auto& line : engine().log().lines()) {
        count += line.text.starts_with("Logging an Event: ") ? 1 : 0;
    }
    return count;
}

bool MissionScreenFixture::EventLogged(std::string_view name) {
    for (const auto& line : engine().log().lines()) {
        // The whole line has to match, so an event whose name merely starts with `name` does not
        // count.
        if (line.text == "Logging an Event: " + std::string(name)) {
            return true;
        }
    }
    return false;
}

std::size_t MissionScreenFixture::CountNamed(std::string_view name) {
    return engine().FindAllNamed(name).size();
}

}  // namespace longshot::testing
