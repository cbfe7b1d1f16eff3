/*
 * Builds a game engine for the menu tests without opening a full game: hand-driven clocks, a
 * profile in a temporary folder, simulated ad networks and the MainParent object that carries the
 * balances. Time moves only when a test asks: Step advances the real clock and runs frames, while
 * AdvanceWallClock changes the date and time alone. Restart rebuilds the engine over the same
 * profile, so saved values carry over but objects don't. host_ and second_ point into the running
 * engine and are valid only until it is replaced.
 */
#include "menus/MenusFixture.h"

#include <stdexcept>

#include "ads/AdmobManager.h"
#include "app/AllComponents.h"
#include "economy/CoinManager.h"
#include "economy/DiamondManager.h"
#include "economy/EnergyManager.h"
#include "menus/DailyRewardController.h"
#include "menus/TopBarController.h"
#include "platform/save/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ServiceContext.h"
#include "platform/services/simulated/AdFill.h"
#include "platform/services/simulated/SimulatedFirstNetwork.h"
#include "platform/services/simulated/SimulatedSecondNetwork.h"
#include "platform/time/ManualRealClock.h"
#include "platform/time/ManualWallClock.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace longshot::testing {

// Each test begins at the same local time, 09:00 on 14 March 2026, so waits and dates don't depend
// on the day the tests run.
MenusFixture::MenusFixture()
    : wallTime_(std::chrono::local_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{9}) {
    // What a claim remembers outlives windows on purpose; not tests.
    DailyRewardController::coinsPaid = false;
    DailyRewardController::diamondsPaid = false;
    StartRun();
}

MenusFixture::~MenusFixture() = default;

// The order matters. The time is read while the old engine still exists, the pointers into it are
// cleared, and it is destroyed before the new one opens the same profile. References a test took
// earlier, to popups or managers, are dead after this.
void MenusFixture::Restart() {
    wallTime_ = engine_->wallClock().Now();
    host_ = nullptr;
    second_ = nullptr;
    engine_.reset();
    StartRun();
}

void MenusFixture::StartRun() {
    Engine::Options options;
    options.wallClock = std::make_unique<ManualWallClock>(wallTime_);
    options.resources = resources;
    options.openPrefs = [dir = data.path()](Log& log) {
        return PrefsStore::OpenProfile(dir, "default", log);
    };
    options.openServices = [this](const ServiceContext& context) {
        AdSettings settings;
        // With the first network never filling, a rewarded video has to come from the second,
        // which always fills and reports the video as finished, so the reward is paid.
        settings.first.fill = AdFill::Never();
        settings.second.fill = AdFill::Always();
        settings.second.outcome = ShowOutcome::Finished;
        auto first =
            std::make_unique<SimulatedFirstNetwork>(settings.first, context.random, context.log);
        auto second =
            std::make_unique<SimulatedSecondNetwork>(settings.second, context.random, context.log);
        // Taken before the move below hands the network to PlatformServices, which owns it from
        // then on.
        second_ = second.get();
        return std::make_unique<PlatformServices>(
            settings, std::move(first), std::move(second),
            LocalAnalytics::InMemory(context.log, context.time, "menus-test"));
    };
    engine_ = std::make_unique<Engine>(std::move(options));
    // The component types have to be known before the MainParent template, which is built from
    // them, is made.
    RegisterAllComponents(engine_->components());
    host_ = engine_->templates().Instantiate("MainParent").first();
    ASSERT_NE(host_, nullptr);
    Step();
}

void MenusFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        static_cast<ManualRealClock&>(engine_->realClock()).Advance(kStep);
        engine_->Frame();
    }
}

// No frame runs here, so a window shows the new time only after a Step.
void MenusFixture::AdvanceWallClock(std::chrono::minutes minutes) {
    static_cast<ManualWallClock&>(engine_->wallClock()).Advance(minutes);
}

GameObject& MenusFixture::Spawn(std::string_view path) {
    GameObject* made = engine_->templates().Instantiate(path).first();
    EXPECT_NE(made, nullptr) << path;
    // The function returns a reference and can't use ASSERT, so the exception ends the test when
    // the template is missing.
    if (made == nullptr) {
        throw std::runtime_error("no popup " + std::string(path));
    }
    return *made;
}

TopBarController& MenusFixture::MakeTopBar() {
    // The batch stays open until the function returns, so the bar's three references are filled in
    // while it lasts.
    Engine::AwakeBatch batch(*engine_);
    GameObject& bar = engine_->CreateObject("TopBar");
    GameObject& coin = engine_->CreateObject("CoinText");
    GameObject& diamond = engine_->CreateObject("DiamondText");
    GameObject& slider = engine_->CreateObject("Energy");
    for (GameObject* child : {&coin, &diamond, &slider}) {
        child->SetParent(&bar);
    }
    auto& controller = bar.AddComponent<TopBarController>();
    controller.CoinText = RefTo(coin.AddComponent<Text>());
    controller.DiamondText = RefTo(diamond.AddComponent<Text>());
    controller.Energy = RefTo(slider.AddComponent<Slider>());
    return controller;
}

void MenusFixture::WaitForVideo() {
    // Readiness is tested before each frame, so a video that is already loaded costs none. After
    // 100 frames the wait gives up and fails instead of hanging.
    for (int i = 0; i < 100 && !second_->IsReady(); ++i) {
        Step();
    }
    ASSERT_TRUE(second_->IsReady());
}

void MenusFixture::WatchVideo() {
    WaitForVideo();
    AdmobManager::Instance()->ShowRewardedVideo();
    // Gives the finished video a frame to pay its reward before the test reads a balance.
    Step();
}

std::size_t MenusFixture::Count(std::string_view name) const {
    std::size_t live = 0;
    for (const GameObject* object : engine_->FindAllNamed(name)) {
        // The search can still return objects that are no longer live, and a popup that has been
        // closed must not count as open.
        live += object->IsLive() ? 1 : 0;
    }
    return live;
}

bool MenusFixture::Logged(std::string_view fragment) const {
    return engine_->log().Contains(fragment);
}

CoinManager& MenusFixture::coins() {
    return *host_->GetComponent<CoinManager>();
}

DiamondManager& MenusFixture::diamonds() {
    return *host_->GetComponent<DiamondManager>();
}

EnergyManager& MenusFixture::energy() {
    return *host_->GetComponent<EnergyManager>();
}

}  // namespace longshot::testing
