// The sniper mission as a player meets it: loading the mission scene (level, navmesh, bodies,
// first frame) and one frame of it with a crowd of walking figures.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchSupport.h"
#include "MissionCrowd.h"
#include "app/AllComponents.h"
#include "app/AllScenes.h"
#include "content/LevelsManager.h"
#include "core/Initializer.h"
#include "mission/Citizen.h"
#include "mission/MissionScenes.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"

namespace longshot {
namespace {

// The last mission of the catalogue: the largest level, three targets, six civilians.
constexpr int kCity = 2;
constexpr int kGroup = 1;
constexpr int kMission = 2;

std::unique_ptr<Engine> EngineWithHost() {
    auto engine = std::make_unique<Engine>();
    RegisterAllComponents(engine->components());
    RegisterAllScenes(engine->scenes());
    engine->templates().Instantiate(Initializer::kHostName);
    engine->DontDestroyOnLoad(*engine->FindIncludingInactive(Initializer::kHostName));
    bench::StepFrame(*engine);
    if (!LevelsManager::Instance()->SelectMissionWithIds(kCity, kGroup, kMission)) {
        return nullptr;
    }
    return engine;
}

void LoadMission(Engine& engine) {
    engine.scenes().LoadImmediately(kMissionScene);
    bench::StepFrame(engine);
}

// A first load bakes the level's navmesh; a restart finds it baked.
void BM_MissionSceneLoadFirst(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = EngineWithHost();
        state.ResumeTiming();
        LoadMission(*engine);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MissionSceneLoadFirst)->Unit(benchmark::kMillisecond);

void BM_MissionSceneRestart(benchmark::State& state) {
    auto engine = EngineWithHost();
    LoadMission(*engine);
    for (auto _ : state) {
        LoadMission(*engine);
    }
}
BENCHMARK(BM_MissionSceneRestart)->Unit(benchmark::kMillisecond);

// Passers-by fill the level up to `figures` walking people, then frames run.
void BM_MissionFrame(benchmark::State& state) {
    auto engine = EngineWithHost();
    LoadMission(*engine);
    bench::FillWithFigures(*engine, static_cast<std::size_t>(state.range(0)), [&] {
        for (int i = 0; i < 30; ++i) {
            bench::StepFrame(*engine);
        }
    });
    for (auto _ : state) {
        bench::StepFrame(*engine);
    }
    state.counters["figures"] = static_cast<double>(engine->FindObjectsOfType<Citizen>().size());
}
BENCHMARK(BM_MissionFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace longshot

BENCHMARK_MAIN();
