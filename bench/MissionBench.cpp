// The sniper mission as a player meets it: loading the mission scene (level, navmesh, bodies,
// first frame) and one frame of it in play with a crowd of walking figures.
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
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"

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

// The briefing's start control, as the player presses it: play runs at normal speed.
void StartPlay(Engine& engine) {
    if (GameObject* start = engine.Find("StartBtn")) {
        start->GetComponent<Button>()->Click();
    }
    bench::StepFrame(engine);
}

// Passers-by fill the level up to `figures` walking people, then frames run with a finger
// dragging the view, so the look, the zoom and the sway work as in play.
void BM_MissionFrame(benchmark::State& state) {
    auto engine = EngineWithHost();
    LoadMission(*engine);
    StartPlay(*engine);
    bench::FillWithFigures(*engine, static_cast<std::size_t>(state.range(0)), [&] {
        for (int i = 0; i < 30; ++i) {
            bench::StepFrame(*engine);
        }
    });
    Input& input = engine->input();
    input.QueueTouch(TouchPhase::Began, 1, {900, 400});
    float x = 900;
    float step = 2;
    for (auto _ : state) {
        x += step;
        if (x > 1000 || x < 800) {
            step = -step;
        }
        input.QueueTouch(TouchPhase::Moved, 1, {x, 400});
        bench::StepFrame(*engine);
    }
    state.counters["figures"] = static_cast<double>(engine->FindObjectsOfType<Citizen>().size());
    state.counters["timescale"] = engine->time().timeScale();
}
BENCHMARK(BM_MissionFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace longshot

BENCHMARK_MAIN();
