// Opening the mission screen: the scene file loaded at once with the manager host already in
// place, as it is after the first scene, and the first frame, whose start draws the active
// mission and makes the city's map. A city step and back, each until its slide is over, is
// the second figure.

#include <benchmark/benchmark.h>

#include <string_view>

#include "BenchSupport.h"
#include "app/AllComponents.h"
#include "app/AllScenes.h"
#include "content/LevelsManager.h"
#include "menus/MissionScreenController.h"
#include "menus/MissionScreenScenes.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"

namespace {

using longshot::Engine;
using longshot::MissionScreenController;

// The shared top bar may not be in this build yet; an empty one lets the screen load.
class TopBarStandIn : public longshot::Component {
  public:
    static constexpr std::string_view kTypeName = "TopBarController";
};

std::unique_ptr<Engine> MakeEngine() {
    auto engine = std::make_unique<Engine>();
    longshot::RegisterAllComponents(engine->components());
    if (engine->components().Find(TopBarStandIn::kTypeName) == nullptr) {
        engine->components().Register<TopBarStandIn>();
    }
    longshot::RegisterAllScenes(engine->scenes());
    engine->scenes().LoadImmediately(longshot::kMissionScreenScene);
    longshot::bench::StepFrame(*engine);
    return engine;
}

void BM_OpenMissionScreen(benchmark::State& state) {
    auto engine = MakeEngine();
    for (auto _ : state) {
        engine->scenes().LoadImmediately(longshot::kMissionScreenScene);
        longshot::bench::StepFrame(*engine);
    }
    if (engine->FindObjectOfType<MissionScreenController>() == nullptr) {
        state.SkipWithError("the mission screen did not load");
    }
}
BENCHMARK(BM_OpenMissionScreen)->Unit(benchmark::kMicrosecond);

void SlideOut(Engine& engine, MissionScreenController& screen) {
    while (screen.TweenMap) {
        longshot::bench::StepFrame(engine);
    }
}

void BM_CityStepAndBack(benchmark::State& state) {
    auto engine = MakeEngine();
    auto* screen = engine->FindObjectOfType<MissionScreenController>();
    if (screen == nullptr) {
        state.SkipWithError("the mission screen did not load");
        return;
    }
    for (auto _ : state) {
        screen->NextCity();
        SlideOut(*engine, *screen);
        screen->PreviousCity();
        SlideOut(*engine, *screen);
    }
}
BENCHMARK(BM_CityStepAndBack)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
