// Start-up of the game: from process start through the first frame, by which the first scene's
// Initializer has created the manager host, to a clean exit. The figure is therefore an upper
// bound of "start to first frame". Peak resident memory comes from the child's own usage.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Workspace {
    std::filesystem::path dir;
    std::filesystem::path script;

    Workspace() {
        dir = std::filesystem::temp_directory_path() / "longshot-boot-bench";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        script = dir / "boot.script";
        std::ofstream(script) << "frames 1\nfind MainParent\n";
    }
    ~Workspace() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

// Runs the game once; returns its peak resident memory in kilobytes, or -1 when it failed.
long RunOnce(const Workspace& workspace) {
    const std::string data = (workspace.dir / "data").string();
    const std::string script = workspace.script.string();
    std::vector<std::string> args = {LONGSHOT_BINARY, "--headless", "--data-dir", data,
                                     "--script",      script};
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

void BM_BootToFirstFrame(benchmark::State& state) {
    Workspace workspace;
    long peakKilobytes = 0;
    for (auto _ : state) {
        const long peak = RunOnce(workspace);
        if (peak < 0) {
            state.SkipWithError("the game did not run cleanly");
            return;
        }
        peakKilobytes = std::max(peakKilobytes, peak);
    }
    state.counters["peak_rss_kB"] = static_cast<double>(peakKilobytes);
}
BENCHMARK(BM_BootToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
