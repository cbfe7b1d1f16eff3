#include "menus/FrontFixture.h"

#include "app/AllComponents.h"
#include "app/AllScenes.h"
#include "menus/FrontScenes.h"
#include "menus/Loading.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ShareSheet.h"

namespace longshot::testing {
namespace {

// The menus' top bar is built on its own; until the game registers it, the scenes that
// carry one still load with this empty stand-in.
class TopBarStandIn : public Component {
  public:
    static constexpr std::string_view kTypeName = "TopBarController";
};

void RegisterComponents(ComponentRegistry& registry) {
    RegisterAllComponents(registry);
    if (registry.Find(TopBarStandIn::kTypeName) == nullptr) {
        registry.Register<TopBarStandIn>();
    }
}

// The same for the weapons screen's scene: an empty one where the game has none yet.
void RegisterScenes(SceneLoader& scenes) {
    RegisterAllScenes(scenes);
    if (!scenes.Has("WeaponScreen")) {
        scenes.Register("WeaponScreen", [](Engine&) {});
    }
}

}  // namespace

void FrontFixture::Launch(AdOverrides ads) {
    driver_.reset();
    Loading::temp = 0;
    DriverSettings settings;
    settings.headless = true;
    settings.step = 0.1;
    settings.dataDir = dataDir_.path();
    settings.adOverrides = std::move(ads);
    settings.registerComponents = &RegisterComponents;
    settings.registerScenes = &RegisterScenes;
    settings.bootScene = std::string(kSplashScene);
    driver_ = std::make_unique<HeadlessDriver>(std::move(settings));
}

void FrontFixture::LaunchToMainMenu(AdOverrides ads) {
    Launch(std::move(ads));
    ASSERT_EQ(Answer("wait MainMenuCanvas 4").rfind("ok", 0), 0u);
    Answer("frames 1");  // the menu's Start
}

std::string FrontFixture::Answer(std::string_view line) {
    return driver_->Execute(line).value_or("");
}

bool FrontFixture::Logged(std::string_view fragment) const {
    return driver_->engine().log().Contains(fragment);
}

bool FrontFixture::EventLogged(std::string_view name) const {
    return Logged("Logging an Event: " + std::string(name));
}

RecordedLinks& FrontFixture::links() {
    return dynamic_cast<RecordedLinks&>(engine().services().links());
}

RecordedShares& FrontFixture::shares() {
    return dynamic_cast<RecordedShares&>(engine().services().share());
}

}  // namespace longshot::testing
