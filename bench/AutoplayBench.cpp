// The autoplay bot on the first mission of a fresh profile, in this process through Launch():
// start-up, shopping, the briefing, the play and the result, with the default 1/60 s step.
// The counter `x_real_time` is the game time the bot played (as its line reports it) over the
// wall time the whole run took, start-up included; the goal is at least 500.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Launcher.h"

namespace {

// The game seconds of every mission line: "mission 0/0/0: won shots 1 game 12.3s".
double GameSecondsIn(const std::string& lines) {
    static const std::regex kGame(R"(game ([0-9.]+)s)");
    double seconds = 0;
    for (auto it = std::sregex_iterator(lines.begin(), lines.end(), kGame);
         it != std::sregex_iterator(); ++it) {
        seconds += std::stod((*it)[1].str());
    }
    return seconds;
}

void BM_AutoplayFirstMission(benchmark::State& state) {
    const auto root = std::filesystem::temp_directory_path() / "longshot-autoplay-bench";
    std::filesystem::remove_all(root);
    const std::string missions = std::to_string(state.range(0));
    double gameSeconds = 0;
    double wallSeconds = 0;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string data = (root / ("data-" + std::to_string(++run))).string();
        std::vector<const char*> args{"longshot",       "--headless", "--autoplay",
                                      missions.c_str(), "--now",      "2026-03-14 09:00:00",
                                      "--data-dir",     data.c_str()};
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(
            longshot::Launch(static_cast<int>(args.size()), args.data(), in, out, err));
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += GameSecondsIn(out.str());
    }
    std::filesystem::remove_all(root);
    state.counters["game_s"] = benchmark::Counter(gameSeconds / static_cast<double>(run));
    state.counters["x_real_time"] =
        benchmark::Counter(wallSeconds > 0 ? gameSeconds / wallSeconds : 0);
}
BENCHMARK(BM_AutoplayFirstMission)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
