// What reading the content costs: every catalogue and language at start, through the managers'
// creation steps and the first frame, and a switch of the interface language. Figures and how to
// read them: docs/performance.md, section "Catalogues and languages".

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BenchSupport.h"
#include "app/AllComponents.h"
#include "content/LanguageItem.h"
#include "content/LanguageManager.h"
#include "content/LevelsManager.h"
#include "content/WeaponsManager.h"
#include "content/WordIds.h"
#include "platform/log/Log.h"
#include "platform/save/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace {

using longshot::Engine;
using longshot::GameObject;
using longshot::LanguageItem;
using longshot::LanguageManager;
using longshot::LevelsManager;
using longshot::Log;
using longshot::LogLevel;
using longshot::PrefsStore;
using longshot::Text;
using longshot::WeaponsManager;
using longshot::WordIds;
using longshot::bench::StepFrame;

using SteadyClock = std::chrono::steady_clock;

// Two languages besides the first, so every switch really changes the catalogue.
constexpr std::string_view kSwitchCatalogues[] = {"levels-es", "levels-de"};
constexpr int kSwitchLanguages[] = {1, 2};
constexpr int kReturningLanguage = 1;

// The first warning or error of the run; the figures of a run that logged one mean nothing.
std::string FirstProblem(const Log& log) {
    for (const auto& line : log.lines()) {
        if (line.level != LogLevel::Info) {
            return line.text;
        }
    }
    return {};
}

// Why the content did not load as packaged, or empty.
std::string CheckLoaded(Engine& engine) {
    if (std::string problem = FirstProblem(engine.log()); !problem.empty()) {
        return problem;
    }
    const auto* weapons = WeaponsManager::Instance();
    const auto* languages = LanguageManager::Instance();
    const auto* levels = LevelsManager::Instance();
    if (weapons == nullptr || languages == nullptr || levels == nullptr) {
        return "a manager is missing";
    }
    if (weapons->AllWeapons.empty() || languages->Languages().empty() || levels->Cities().empty()) {
        return "a catalogue came out empty";
    }
    return {};
}

// What a player who has played before brings to a start.
struct SavedProgress {
    std::string userUpgrades;
    std::string selectedWeapon;
    std::string levels;
    int language = 0;
};

// Seconds spent in each step of a start, summed over the iterations.
struct StartPhases {
    double engine = 0;
    double weapons = 0;
    double languages = 0;
    double levels = 0;
    double firstFrame = 0;
};

class PhaseClock {
  public:
    PhaseClock() : last_(SteadyClock::now()) {}

    void Lap(double& seconds) {
        const auto now = SteadyClock::now();
        seconds += std::chrono::duration<double>(now - last_).count();
        last_ = now;
    }

  private:
    SteadyClock::time_point last_;
};

// A profile nobody has used yet, in a folder of its own, so every start is measured on a fresh
// file as a first run (or a returning player's first start on this machine) meets it.
class FreshDataFolder {
  public:
    FreshDataFolder() {
        static int made = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("longshot-content-bench-" + std::to_string(++made));
        std::filesystem::remove_all(dir_);
    }
    ~FreshDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    FreshDataFolder(const FreshDataFolder&) = delete;
    FreshDataFolder& operator=(const FreshDataFolder&) = delete;

    const std::filesystem::path& path() const { return dir_; }

    // Writes the saved progress into the folder's profile before the start opens it.
    void Save(const SavedProgress& saved) const {
        Log log;
        auto prefs = PrefsStore::OpenProfile(dir_, kProfile, log);
        prefs->SetString(WeaponsManager::kUserUpgradesKey, saved.userUpgrades);
        prefs->SetString(WeaponsManager::kSelectedWeaponNameKey, saved.selectedWeapon);
        prefs->SetString(LevelsManager::kPrefsKey, saved.levels);
        prefs->SetInt(LanguageManager::kPrefsKey, saved.language);
    }

    static constexpr std::string_view kProfile = "default";

  private:
    std::filesystem::path dir_;
};

// Packaged resources and manual clocks; the store in `data`'s profile, or in memory without.
Engine::Options OptionsWith(const FreshDataFolder* data) {
    Engine::Options options;
    if (data != nullptr) {
        options.openPrefs = [dir = data->path()](Log& log) {
            return PrefsStore::OpenProfile(dir, FreshDataFolder::kProfile, log);
        };
    }
    return options;
}

// The content managers on one host, in the order of MainParent.json, up to the end of the
// first frame, whose Start re-reads the missions in the chosen language.
std::unique_ptr<Engine> StartContent(const FreshDataFolder* data, StartPhases& phases) {
    PhaseClock clock;
    auto engine = std::make_unique<Engine>(OptionsWith(data));
    longshot::RegisterAllComponents(engine->components());
    GameObject& host = engine->CreateObject("MainParent");
    host.SetTag("MainScripts");
    clock.Lap(phases.engine);
    host.AddComponent<WeaponsManager>();
    clock.Lap(phases.weapons);
    host.AddComponent<LanguageManager>();
    clock.Lap(phases.languages);
    host.AddComponent<LevelsManager>();
    clock.Lap(phases.levels);
    StepFrame(*engine);
    clock.Lap(phases.firstFrame);
    return engine;
}

std::unique_ptr<Engine> StartContent() {
    StartPhases ignored;
    return StartContent(nullptr, ignored);
}

// A player some way in: a mission done, a weapon bought, another language chosen.
const SavedProgress& ReturningPlayer() {
    static const SavedProgress saved = [] {
        auto engine = StartContent();
        LevelsManager::Instance()->ActiveMission().Completed = true;
        LevelsManager::Instance()->SaveGame();
        // Figures for a player who owns nothing more would mislead.
        if (!WeaponsManager::Instance()->WeaponPurchased("Halden-SR")) {
            throw std::runtime_error("the packaged catalogue has no Halden-SR");
        }
        const PrefsStore& prefs = engine->prefs();
        return SavedProgress{prefs.GetString(WeaponsManager::kUserUpgradesKey),
                             prefs.GetString(WeaponsManager::kSelectedWeaponNameKey),
                             prefs.GetString(LevelsManager::kPrefsKey), kReturningLanguage};
    }();
    return saved;
}

void ReportPhases(benchmark::State& state, const StartPhases& phases) {
    const auto perIteration = [&](double seconds) {
        return benchmark::Counter(seconds * 1e6, benchmark::Counter::kAvgIterations);
    };
    state.counters["engine_us"] = perIteration(phases.engine);
    state.counters["weapons_us"] = perIteration(phases.weapons);
    state.counters["languages_us"] = perIteration(phases.languages);
    state.counters["levels_us"] = perIteration(phases.levels);
    state.counters["first_frame_us"] = perIteration(phases.firstFrame);
}

// Arg 0: a first run (nothing saved). Arg 1: a returning player, whose progress is merged and
// whose language is not the first one. Each start opens its profile in a fresh folder, made
// (and for arg 1 filled) outside the timing. The counters split the time into the steps.
void BM_StartReadsContent(benchmark::State& state) {
    const SavedProgress* saved = state.range(0) == 0 ? nullptr : &ReturningPlayer();
    StartPhases phases;
    for (auto _ : state) {
        state.PauseTiming();
        auto data = std::make_unique<FreshDataFolder>();
        if (saved != nullptr) {
            data->Save(*saved);
        }
        state.ResumeTiming();
        auto engine = StartContent(data.get(), phases);
        state.PauseTiming();
        if (const std::string problem = CheckLoaded(*engine); !problem.empty()) {
            state.SkipWithError(problem.c_str());
            break;
        }
        engine.reset();  // the teardown (and its final save) is not part of a start
        data.reset();
        state.ResumeTiming();
    }
    ReportPhases(state, phases);
}
BENCHMARK(BM_StartReadsContent)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Saved weapon progress whose records are all unusable: {"Weapons":[0,0,...]}, two bytes a
// record.
std::string BadWeaponSave(std::size_t records) {
    std::string save = R"({"Weapons":[)";
    save.reserve(records * 2 + 16);
    for (std::size_t i = 0; i < records; ++i) {
        save += i == 0 ? "0" : ",0";
    }
    return save + "]}";
}

// The weapons manager's creation on such a save (a store in memory holding it). Arg: records;
// 5 Mi of them make 10 MB. The counter log_lines is the number of log lines of the creation.
void BM_StartWithHugeBadWeaponSave(benchmark::State& state) {
    const std::string save = BadWeaponSave(static_cast<std::size_t>(state.range(0)));
    std::size_t logLines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Options options;
        options.openPrefs = [&save](Log& log) {
            auto prefs = PrefsStore::OpenInMemory(log);
            prefs->SetString(WeaponsManager::kUserUpgradesKey, save);
            return prefs;
        };
        auto engine = std::make_unique<Engine>(std::move(options));
        GameObject& host = engine->CreateObject("MainParent");
        state.ResumeTiming();
        host.AddComponent<WeaponsManager>();
        state.PauseTiming();
        logLines = engine->log().lines().size();
        if (WeaponsManager::Instance()->AllWeapons.empty()) {
            state.SkipWithError("the catalogue came out empty");
            break;
        }
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["log_lines"] = static_cast<double>(logLines);
    state.counters["save_bytes"] = static_cast<double>(save.size());
}
BENCHMARK(BM_StartWithHugeBadWeaponSave)
    ->Arg(5 * 1024 * 1024)
    ->Arg(512 * 1024 - 8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The name each switch catalogue gives the active mission, so the loop can be checked.
std::vector<std::string> ActiveMissionNames(LevelsManager& levels) {
    std::vector<std::string> names;
    for (const std::string_view catalogue : kSwitchCatalogues) {
        levels.ParseAllLevels(catalogue);
        levels.UpdateActiveDatas();
        names.push_back(levels.ActiveMission().Name);
    }
    return names;
}

// The mission half of a switch, as LanguageManager::UpdateLevelData does it.
void BM_SwitchMissionCatalogue(benchmark::State& state) {
    const auto engine = StartContent();
    LevelsManager& levels = *LevelsManager::Instance();
    const std::vector<std::string> names = ActiveMissionNames(levels);
    if (names[0] == names[1]) {
        state.SkipWithError("the switch catalogues name the active mission alike");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        levels.ParseAllLevels(kSwitchCatalogues[next]);
        levels.UpdateActiveDatas();
        next = 1 - next;
    }
    const std::size_t last = 1 - next;
    if (levels.ActiveMission().Name != names[last]) {
        state.SkipWithError("the active mission does not speak the last catalogue's language");
    } else if (const std::string problem = FirstProblem(engine->log()); !problem.empty()) {
        state.SkipWithError(problem.c_str());
    }
}
BENCHMARK(BM_SwitchMissionCatalogue)->Unit(benchmark::kMicrosecond);

// Labels as the menus carry them: a Text with a LanguageItem, one per word id.
std::vector<const Text*> AddLabels(Engine& engine, std::size_t count) {
    std::vector<const Text*> labels;
    const auto ids = WordIds::All();
    for (std::size_t i = 0; i < count; ++i) {
        GameObject& label = engine.CreateObject("Label");
        labels.push_back(&label.AddComponent<Text>());
        label.AddComponent<LanguageItem>().Id = std::string(ids[i % ids.size()]);
    }
    StepFrame(engine);  // their Starts subscribe to the switch
    return labels;
}

// The player's switch end to end: active language, mission catalogue re-read with its events,
// every label told, the choice saved. Arg: how many labels listen.
void BM_ChangeLanguage(benchmark::State& state) {
    const auto engine = StartContent();
    LanguageManager& languages = *LanguageManager::Instance();
    const auto labels = AddLabels(*engine, static_cast<std::size_t>(state.range(0)));
    std::size_t next = 0;
    for (auto _ : state) {
        // Checked once after the loop: the last switch must have taken effect.
        benchmark::DoNotOptimize(languages.ChangeLanguage(kSwitchLanguages[next]).ok());
        next = 1 - next;
    }
    const int last = kSwitchLanguages[1 - next];
    const bool labelsFollow =
        labels.empty() || labels.front()->text() == languages.Word(WordIds::kPlay);
    if (languages.ActiveLanguage().Id != last ||
        engine->prefs().GetInt(LanguageManager::kPrefsKey) != last || !labelsFollow) {
        state.SkipWithError("the last switch did not take effect");
    } else if (const std::string problem = FirstProblem(engine->log()); !problem.empty()) {
        state.SkipWithError(problem.c_str());
    }
}
BENCHMARK(BM_ChangeLanguage)
    ->Arg(0)
    ->Arg(static_cast<std::int64_t>(WordIds::All().size()))
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
