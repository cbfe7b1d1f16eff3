// Cost of a durable PrefsStore write next to the bare SQLite upsert it is built on, of a read,
// and of opening a profile writable or, when the file cannot be written, read-only. Figures and
// how to read them: docs/performance.md, section "PrefsStore".

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "platform/log/Log.h"
#include "platform/save/PrefsStore.h"

namespace {

using longshot::Log;
using longshot::PrefsStore;

constexpr std::string_view kKey = "audio.music_volume";
constexpr std::string_view kText = "marksman rifle, 4x scope";
// A profile of a few hundred settings, in the map and in the table alike.
constexpr int kOtherKeys = 300;
constexpr int kRepetitions = 10;

// The same table, pragmas and open flags as PrefsStore, with nothing of ours around them.
constexpr char kBareSetup[] =
    "PRAGMA journal_mode = WAL;"
    "PRAGMA synchronous = NORMAL;"
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID;";
constexpr char kBareUpsert[] =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;

std::filesystem::path MakeScratchDir() {
    std::random_device random;
    std::filesystem::path dir;
    do {
        dir = std::filesystem::temp_directory_path() /
              ("longshot-prefs-bench-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(dir));
    return dir;
}

void RemoveScratchDir(const std::filesystem::path& dir) {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

void FillOtherKeys(PrefsStore& store) {
    for (int i = 0; i < kOtherKeys; ++i) {
        store.SetInt("setting." + std::to_string(i), i);
    }
}

void ReportLogErrors(benchmark::State& state, const Log& log) {
    if (!log.lines().empty()) {
        state.SkipWithError(log.lines().front().text.c_str());
    }
}

// The value changes each time so every write really changes the stored row.
template <typename Write>
void RunStoreWrites(benchmark::State& state, Write write) {
    const auto dir = MakeScratchDir();
    Log log;
    {
        auto store = PrefsStore::OpenProfile(dir, "bench", log);
        FillOtherKeys(*store);
        int value = 0;
        for (auto _ : state) {
            write(*store, value++);
        }
    }
    ReportLogErrors(state, log);
    RemoveScratchDir(dir);
}

template <typename Bind>
void RunBareUpserts(benchmark::State& state, Bind bind) {
    const auto dir = MakeScratchDir();
    {
        sqlite3* raw = nullptr;
        sqlite3_open_v2((dir / "bare.db").c_str(), &raw, kOpenFlags, nullptr);
        const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, &sqlite3_close_v2);
        sqlite3_stmt* rawStatement = nullptr;
        if (sqlite3_exec(db.get(), kBareSetup, nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db.get(), kBareUpsert, -1, &rawStatement, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db.get()));
            RemoveScratchDir(dir);
            return;
        }
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> upsert(rawStatement,
                                                                           &sqlite3_finalize);
        bool failed = false;
        for (int i = 0; i < kOtherKeys; ++i) {
            const std::string key = "setting." + std::to_string(i);
            sqlite3_bind_text(upsert.get(), 1, key.data(), static_cast<int>(key.size()),
                              SQLITE_STATIC);
            sqlite3_bind_int64(upsert.get(), 2, i);
            failed = failed || sqlite3_step(upsert.get()) != SQLITE_DONE;
            sqlite3_reset(upsert.get());
        }
        int value = 0;
        for (auto _ : state) {
            sqlite3_bind_text(upsert.get(), 1, kKey.data(), static_cast<int>(kKey.size()),
                              SQLITE_STATIC);
            bind(upsert.get(), value++);
            failed = failed || sqlite3_step(upsert.get()) != SQLITE_DONE;
            sqlite3_reset(upsert.get());
        }
        if (failed) {
            state.SkipWithError(sqlite3_errmsg(db.get()));
        }
    }
    RemoveScratchDir(dir);
}

void BM_PrefsStoreSetInt(benchmark::State& state) {
    RunStoreWrites(state, [](PrefsStore& store, int value) { store.SetInt(kKey, value); });
}

void BM_BareUpsertInt(benchmark::State& state) {
    RunBareUpserts(state,
                   [](sqlite3_stmt* upsert, int value) { sqlite3_bind_int64(upsert, 2, value); });
}

void BM_PrefsStoreSetString(benchmark::State& state) {
    // Alternate two texts of the same length, so each write changes the row.
    const std::string texts[2] = {std::string(kText), std::string(kText) + "!"};
    RunStoreWrites(
        state, [&texts](PrefsStore& store, int value) { store.SetString(kKey, texts[value & 1]); });
}

void BM_BareUpsertString(benchmark::State& state) {
    const std::string texts[2] = {std::string(kText), std::string(kText) + "!"};
    RunBareUpserts(state, [&texts](sqlite3_stmt* upsert, int value) {
        const std::string& text = texts[value & 1];
        sqlite3_bind_text(upsert, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    });
}

void BM_PrefsStoreGetInt(benchmark::State& state) {
    Log log;
    auto store = PrefsStore::OpenInMemory(log);
    FillOtherKeys(*store);
    store->SetInt(kKey, 42);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt(kKey));
    }
    ReportLogErrors(state, log);
}

void BM_PrefsStoreGetString(benchmark::State& state) {
    Log log;
    auto store = PrefsStore::OpenInMemory(log);
    FillOtherKeys(*store);
    store->SetString(kKey, kText);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetString(kKey));
    }
    ReportLogErrors(state, log);
}

// Writes do file I/O, so wall time is the honest measure; CPU time is printed alongside.
// Opens a saved profile of kOtherKeys values again and again; `block` runs once before, to make
// the file unwritable or not.
template <typename Block>
void RunOpens(benchmark::State& state, Block block) {
    const auto dir = MakeScratchDir();
    Log log;
    {
        auto store = PrefsStore::OpenProfile(dir, "bench", log);
        FillOtherKeys(*store);
    }
    block(dir / "profile-bench.db");
    for (auto _ : state) {
        log.Clear();
        auto store = PrefsStore::OpenProfile(dir, "bench", log);
        benchmark::DoNotOptimize(store->GetInt("setting.1"));
    }
    if (log.lines().size() > 1) {
        state.SkipWithError(log.lines().back().text.c_str());
    }
    RemoveScratchDir(dir);
}

void BM_PrefsStoreOpen(benchmark::State& state) {
    RunOpens(state, [](const std::filesystem::path&) {});
}

// A folder in the place of the WAL file: the writable open fails, the read-only one reads.
void BM_PrefsStoreOpenReadOnly(benchmark::State& state) {
    RunOpens(state, [](const std::filesystem::path& file) {
        std::filesystem::create_directory(file.string() + "-wal");
    });
}

BENCHMARK(BM_PrefsStoreSetInt)->UseRealTime()->Repetitions(kRepetitions);
BENCHMARK(BM_BareUpsertInt)->UseRealTime()->Repetitions(kRepetitions);
BENCHMARK(BM_PrefsStoreSetString)->UseRealTime()->Repetitions(kRepetitions);
BENCHMARK(BM_BareUpsertString)->UseRealTime()->Repetitions(kRepetitions);
BENCHMARK(BM_PrefsStoreGetInt)->Repetitions(kRepetitions);
BENCHMARK(BM_PrefsStoreGetString)->Repetitions(kRepetitions);
BENCHMARK(BM_PrefsStoreOpen)->UseRealTime()->Repetitions(kRepetitions);
BENCHMARK(BM_PrefsStoreOpenReadOnly)->UseRealTime()->Repetitions(kRepetitions);

}  // namespace

BENCHMARK_MAIN();
