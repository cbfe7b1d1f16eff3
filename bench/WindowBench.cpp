// The game in its window on the software renderer: a mission frame with 100 walking figures at
// 1280x720 (the engine's frame, the world, the widgets, shown), and the start up to the first
// drawn frame. Off screen unless SDL_VIDEODRIVER says otherwise.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "MissionCrowd.h"
#include "app/AllComponents.h"
#include "app/AllScenes.h"
#include "app/DesktopFront.h"
#include "app/HeadlessDriver.h"
#include "menus/FrontScenes.h"
#include "mission/Citizen.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/window/Screenshot.h"
#include "platform/window/Window.h"

namespace longshot {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

DriverSettings GameSettings() {
    DriverSettings settings;
    settings.registerComponents = &RegisterAllComponents;
    settings.registerScenes = &RegisterAllScenes;
    settings.bootScene = std::string(kSplashScene);
    return settings;
}

std::unique_ptr<Window> OpenWindow(Log& log) {
    Window::Settings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    Result<std::unique_ptr<Window>> opened = Window::Open(settings, log);
    return opened ? std::move(opened).value() : nullptr;
}

// Waits for the GPU: reading a pixel back cannot run ahead of the drawing.
void Finish() {
    benchmark::DoNotOptimize(ReadFramePixels(1, 1));
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[at];
}

// The mission of the README's screenshot with passers-by topped up to `figures`, each frame a
// fixed step of the engine, then drawn and shown as the window's loop does.
void BM_WindowMissionFrame(benchmark::State& state) {
    Log log;
    std::unique_ptr<Window> window = OpenWindow(log);
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    HeadlessDriver driver(GameSettings());
    DesktopFront front(driver, std::move(window));
    (void)driver.Execute("frames 1");
    (void)driver.Execute("mission 0 0 0");
    Engine& engine = driver.engine();
    bench::FillWithFigures(engine, static_cast<std::size_t>(state.range(0)),
                           [&] { (void)driver.Execute("frames 30"); });
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        front.PlayFrame(bench::kFrameSeconds);
        Finish();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        frames.push_back(took.count() * 1000);
    }
    state.counters["figures"] = static_cast<double>(engine.FindObjectsOfType<Citizen>().size());
    state.counters["median_ms"] = Percentile(frames, 0.5);
    state.counters["p95_ms"] = Percentile(frames, 0.95);
}
BENCHMARK(BM_WindowMissionFrame)
    ->Arg(100)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// Window, engine, splash scene and the first frame drawn and shown.
void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Log log;
        std::unique_ptr<Window> window = OpenWindow(log);
        if (!window) {
            state.SkipWithError("no window");
            return;
        }
        HeadlessDriver driver(GameSettings());
        DesktopFront front(driver, std::move(window));
        front.PlayFrame(bench::kFrameSeconds);
        Finish();
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace longshot

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
