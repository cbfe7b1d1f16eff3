// The menu screens as a player moves between them: the frame in which one menu scene gives way
// to another (the old one destroyed, the new one built from its JSON, top bar and all, and its
// first Start), and opening the mission screen, whose first frame also builds the selected
// city's map. Each iteration is the switch and the frame after it, so the new screen has drawn
// its texts once.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchSupport.h"
#include "app/AllComponents.h"
#include "app/AllScenes.h"
#include "core/Initializer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"

namespace longshot {
namespace {

std::unique_ptr<Engine> EngineWithHost() {
    auto engine = std::make_unique<Engine>();
    RegisterAllComponents(engine->components());
    RegisterAllScenes(engine->scenes());
    engine->templates().Instantiate(Initializer::kHostName);
    engine->DontDestroyOnLoad(*engine->FindIncludingInactive(Initializer::kHostName));
    bench::StepFrame(*engine);
    return engine;
}

// The switch, and the new scene's first frame with its Starts.
void Open(Engine& engine, const std::string& scene) {
    engine.scenes().LoadImmediately(scene);
    bench::StepFrame(engine);
    bench::StepFrame(engine);
}

bool HasScenes(benchmark::State& state, Engine& engine, const std::string& first,
               const std::string& second) {
    if (!engine.scenes().Has(first) || !engine.scenes().Has(second)) {
        state.SkipWithError(("no scene " + first + " or " + second).c_str());
        return false;
    }
    return true;
}

// Back and forth between two menu scenes: every iteration is one switch.
void BM_MenuSceneSwitch(benchmark::State& state, const std::string& from, const std::string& to) {
    auto engine = EngineWithHost();
    if (!HasScenes(state, *engine, from, to)) {
        return;
    }
    Open(*engine, from);
    bool there = false;
    for (auto _ : state) {
        Open(*engine, there ? from : to);
        there = !there;
    }
}
BENCHMARK_CAPTURE(BM_MenuSceneSwitch, MainMenuWeaponScreen, std::string("MainMenu"),
                  std::string("WeaponScreen"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MenuSceneSwitch, MainMenuMissionScreen, std::string("MainMenu"),
                  std::string("MissionScreen"))
    ->Unit(benchmark::kMillisecond);

// From the main menu into the mission screen with its map; leaving again is outside the timing.
void BM_MainMenuToMissionScreen(benchmark::State& state) {
    auto engine = EngineWithHost();
    if (!HasScenes(state, *engine, "MainMenu", "MissionScreen")) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        Open(*engine, "MainMenu");
        state.ResumeTiming();
        Open(*engine, "MissionScreen");
    }
}
BENCHMARK(BM_MainMenuToMissionScreen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace longshot

BENCHMARK_MAIN();
