// Start-up of the game: from start through the first frame, by which the first scene's
// Initializer has created the manager host, to a clean exit. The figures therefore hold the
// shutdown too and are upper bounds of "start to first frame". Every iteration starts on a
// data folder of its own that does not exist yet, as a first run does; making and removing it
// is outside the timing.
//
// BM_BootToFirstFrame starts the release binary as a process; its peak resident memory comes
// from the child's own usage. BM_LaunchInProcess runs the same command line through Launch()
// in this process, so the difference is the cost of starting a process and loading the binary.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Launcher.h"

extern char** environ;

namespace {

class Workspace {
  public:
    Workspace() {
        dir_ = std::filesystem::temp_directory_path() / "longshot-boot-bench";
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        script_ = dir_ / "boot.script";
        std::ofstream(script_) << "frames 1\nfind MainParent\n";
    }
    ~Workspace() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // The command line of one start on a data folder nobody has used yet.
    std::vector<std::string> NextArgs() {
        const auto data = dir_ / ("data-" + std::to_string(++runs_));
        return {LONGSHOT_BINARY, "--headless", "--data-dir",
                data.string(),   "--script",   script_.string()};
    }
    // Removes the data folders of the runs so far.
    void ClearData() {
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            if (entry.is_directory()) {
                std::filesystem::remove_all(entry.path());
            }
        }
    }

  private:
    std::filesystem::path dir_;
    std::filesystem::path script_;
    int runs_ = 0;
};

// Runs the game once; returns its peak resident memory in kilobytes, or -1 when it failed.
long RunProcess(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    return usage.ru_maxrss;
}

int RunInProcess(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    for (const auto& arg : args) {
        argv.push_back(arg.c_str());
    }
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    return longshot::Launch(static_cast<int>(argv.size()), argv.data(), in, out, err);
}

void BM_BootToFirstFrame(benchmark::State& state) {
    Workspace workspace;
    long peakKilobytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto args = workspace.NextArgs();
        state.ResumeTiming();
        const long peak = RunProcess(std::move(args));
        if (peak < 0) {
            state.SkipWithError("the game did not run cleanly");
            return;
        }
        peakKilobytes = std::max(peakKilobytes, peak);
        state.PauseTiming();
        workspace.ClearData();
        state.ResumeTiming();
    }
    state.counters["peak_rss_kB"] = static_cast<double>(peakKilobytes);
}
BENCHMARK(BM_BootToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LaunchInProcess(benchmark::State& state) {
    Workspace workspace;
    for (auto _ : state) {
        state.PauseTiming();
        const auto args = workspace.NextArgs();
        state.ResumeTiming();
        if (RunInProcess(args) != 0) {
            state.SkipWithError("the game did not run cleanly");
            return;
        }
        state.PauseTiming();
        workspace.ClearData();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaunchInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
