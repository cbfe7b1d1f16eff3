// The figures' share of a sniper mission's frame: posing 100 walking, running and idling
// figures, and baking the mesh of the one a shot struck. Figures: docs/performance.md.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchSupport.h"
#include "platform/animation/Animator.h"
#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

using namespace longshot;

// A crowd like a mission's: most walk, some run, a few stand. The animator sits on the
// figure's root and the mesh on a child, as in the citizen template.
void BuildCrowd(Engine& engine, int count) {
    for (int i = 0; i < count; ++i) {
        GameObject& citizen = engine.CreateObject("Citizen" + std::to_string(i));
        auto& animator = citizen.AddComponent<Animator>();
        animator.SetBool("Walk", i % 10 < 6);
        animator.SetBool("Escape", i % 10 >= 6 && i % 10 < 9);
        GameObject& body = engine.CreateObject("Body");
        body.SetParent(&citizen);
        body.AddComponent<SkinnedMeshRenderer>();
    }
}

void BM_FigureFrame(benchmark::State& state) {
    Engine engine;
    BuildCrowd(engine, static_cast<int>(state.range(0)));
    bench::StepFrame(engine);  // the Starts
    for (auto _ : state) {
        bench::StepFrame(engine);
    }
    state.counters["figures"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FigureFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_FigureBakeMesh(benchmark::State& state) {
    Engine engine;
    BuildCrowd(engine, 1);
    bench::StepFrame(engine);
    bench::StepFrame(engine);
    const auto* figure = engine.FindObjectOfType<SkinnedMeshRenderer>();
    for (auto _ : state) {
        Mesh mesh = figure->BakeMesh();
        benchmark::DoNotOptimize(mesh.vertices.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FigureBakeMesh)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
