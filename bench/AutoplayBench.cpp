// The autoplay bot playing one mission, as `--autoplay` does: the mission scene loaded, the
// briefing, the play and the result, at the default 1/60 s step, on a run whose manager host
// is up (the start-up is outside the timing; see "Start-up" for it). Every iteration plays the
// same mission again from its start. `played_s` is the time the frames stood for (frames times
// the step: the load, the briefing, the play, the bullet camera's flight, whose game time stands
// still, and the result); `game_s` the game time of the play alone, as the bot's line reports
// it. `x_real_time` is played_s over the wall time taken; the goal is at least 500.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app/AllComponents.h"
#include "app/AllScenes.h"
#include "app/BotMission.h"
#include "app/DriverContext.h"
#include "app/HeadlessDriver.h"
#include "content/LevelsManager.h"
#include "menus/FrontScenes.h"
#include "mission/MissionScenes.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"

namespace {

std::unique_ptr<longshot::HeadlessDriver> StartedGame() {
    longshot::DriverSettings settings;
    settings.headless = true;
    settings.registerComponents = &longshot::RegisterAllComponents;
    settings.registerScenes = &longshot::RegisterAllScenes;
    settings.bootScene = std::string(longshot::kSplashScene);
    settings.wallClockStart =
        std::chrono::local_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{9};
    auto driver = std::make_unique<longshot::HeadlessDriver>(std::move(settings));
    driver->context().RunFrames(2);
    return driver;
}

// Arguments: city, group and mission ids.
void BM_AutoplayMission(benchmark::State& state) {
    auto driver = StartedGame();
    longshot::DriverContext& context = driver->context();
    longshot::LevelsManager* levels = longshot::LevelsManager::Instance();
    if (levels == nullptr) {
        state.SkipWithError("no manager host");
        return;
    }
    double gameSeconds = 0;
    double playedSeconds = 0;
    double wallSeconds = 0;
    std::string outcome;
    for (auto _ : state) {
        const double playedFrom = context.engine().time().unscaledTime();
        const auto start = std::chrono::steady_clock::now();
        (void)levels->SelectMissionWithIds(static_cast<int>(state.range(0)),
                                           static_cast<int>(state.range(1)),
                                           static_cast<int>(state.range(2)));
        (void)context.engine().scenes().LoadScene(longshot::kMissionScene);
        context.RunFrame();
        const longshot::BotMission::Result result = longshot::BotMission(context).Play();
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += result.gameSeconds;
        playedSeconds += context.engine().time().unscaledTime() - playedFrom;
        outcome = result.won ? "won" : "failed (" + result.reason + ")";
    }
    state.SetLabel(outcome);
    state.counters["game_s"] =
        benchmark::Counter(gameSeconds / static_cast<double>(state.iterations()));
    state.counters["played_s"] =
        benchmark::Counter(playedSeconds / static_cast<double>(state.iterations()));
    state.counters["x_real_time"] =
        benchmark::Counter(wallSeconds > 0 ? playedSeconds / wallSeconds : 0);
}
BENCHMARK(BM_AutoplayMission)
    ->Args({0, 0, 0})
    ->Args({0, 1, 0})
    ->Args({1, 1, 1})
    ->Args({2, 1, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
