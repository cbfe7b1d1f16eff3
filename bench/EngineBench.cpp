// Frame cost, delayed-call cost and scene memory of the engine core. Figures and how to read
// them: docs/performance.md.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "BenchSupport.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"

// ---------------------------------------------------------------------------------------------
// Heap accounting. Every operator new of this binary comes through here, so the memory bench
// sees exactly what the engine asks for, libraries included.

namespace {

struct HeapTally {
    std::atomic<std::int64_t> liveBytes{0};       // as requested by the caller
    std::atomic<std::int64_t> liveChunkBytes{0};  // as a plain glibc malloc would lay them out
    std::atomic<std::int64_t> liveBlocks{0};
    std::atomic<std::int64_t> peakBytes{0};
    std::atomic<std::int64_t> allocations{0};  // ever made
};

constinit HeapTally tally;

// glibc on 64-bit: an 8-byte size word in front, 16-byte granules, 32 bytes at least. Our own
// size header below is left out, since a build without this accounting does not pay it.
std::int64_t GlibcChunkBytes(std::size_t size) {
    constexpr std::size_t kMinChunk = 32;
    const std::size_t chunk = (size + sizeof(std::size_t) + 15) & ~std::size_t{15};
    return static_cast<std::int64_t>(chunk < kMinChunk ? kMinChunk : chunk);
}

void CountIn(std::size_t size) {
    const auto bytes = static_cast<std::int64_t>(size);
    const std::int64_t live = tally.liveBytes.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    tally.liveChunkBytes.fetch_add(GlibcChunkBytes(size), std::memory_order_relaxed);
    tally.liveBlocks.fetch_add(1, std::memory_order_relaxed);
    tally.allocations.fetch_add(1, std::memory_order_relaxed);
    std::int64_t peak = tally.peakBytes.load(std::memory_order_relaxed);
    while (live > peak && !tally.peakBytes.compare_exchange_weak(peak, live)) {
    }
}

void CountOut(std::size_t size) {
    tally.liveBytes.fetch_sub(static_cast<std::int64_t>(size), std::memory_order_relaxed);
    tally.liveChunkBytes.fetch_sub(GlibcChunkBytes(size), std::memory_order_relaxed);
    tally.liveBlocks.fetch_sub(1, std::memory_order_relaxed);
}

// Each block carries its requested size in a header one alignment step long, so unsized
// deletes can be counted too and the payload keeps its alignment.
void* CountedAllocate(std::size_t size, std::size_t alignment) {
    const std::size_t header = alignment;
    void* block = alignment <= alignof(std::max_align_t)
                      ? std::malloc(header + size)
                      : std::aligned_alloc(alignment,
                                           (header + size + alignment - 1) / alignment * alignment);
    if (block == nullptr) {
        return nullptr;
    }
    std::memcpy(block, &size, sizeof size);
    CountIn(size);
    return static_cast<std::byte*>(block) + header;
}

void CountedFree(void* payload, std::size_t alignment) {
    if (payload == nullptr) {
        return;
    }
    void* block = static_cast<std::byte*>(payload) - alignment;
    std::size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    CountOut(size);
    std::free(block);
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    for (;;) {
        if (void* payload = CountedAllocate(size, alignment)) {
            return payload;
        }
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

constexpr std::size_t kDefaultAlignment = alignof(std::max_align_t);

}  // namespace

// The array and nothrow forms forward to these by default, so replacing these covers them.
void* operator new(std::size_t size) {
    return AllocateOrThrow(size, kDefaultAlignment);
}

void* operator new(std::size_t size, std::align_val_t alignment) {
    const auto align = static_cast<std::size_t>(alignment);
    return AllocateOrThrow(size, align > kDefaultAlignment ? align : kDefaultAlignment);
}

void operator delete(void* payload) noexcept {
    CountedFree(payload, kDefaultAlignment);
}

void operator delete(void* payload, std::size_t /*size*/) noexcept {
    CountedFree(payload, kDefaultAlignment);
}

void operator delete(void* payload, std::align_val_t alignment) noexcept {
    const auto align = static_cast<std::size_t>(alignment);
    CountedFree(payload, align > kDefaultAlignment ? align : kDefaultAlignment);
}

void operator delete(void* payload, std::size_t /*size*/, std::align_val_t alignment) noexcept {
    operator delete(payload, alignment);
}

// ---------------------------------------------------------------------------------------------

namespace longshot::bench {
namespace {

// A slowly turning prop: a radar dish, a flag, a fan.
class Spinner final : public Component {
  public:
    static constexpr std::string_view kTypeName = "Spinner";

    void Update() override {
        angle_ += degreesPerSecond_ * engine().time().deltaTime();
        if (angle_ >= 360) {
            angle_ -= 360;
        }
        ++updates_;
    }
    std::int64_t updates() const { return updates_; }

  private:
    float degreesPerSecond_ = 45;
    float angle_ = 0;
    std::int64_t updates_ = 0;
};

// A cooldown that winds down and re-arms, as a target's respawn timer does.
class Cooldown final : public Component {
  public:
    static constexpr std::string_view kTypeName = "Cooldown";

    void Update() override {
        remaining_ -= engine().time().deltaTime();
        if (remaining_ <= 0) {
            remaining_ += period_;
        }
        ++updates_;
    }
    std::int64_t updates() const { return updates_; }

  private:
    float period_ = 2.5f;
    float remaining_ = 2.5f;
    std::int64_t updates_ = 0;
};

// Plain data on the object, never ticked.
class Loot final : public Component {
  public:
    static constexpr std::string_view kTypeName = "Loot";

  private:
    int value_ = 10;
    float weight_ = 0.5f;
};

// Blinks on a repeating delayed call.
class Beacon final : public Component {
  public:
    static constexpr std::string_view kTypeName = "Beacon";
    static const OperationTable& Operations();

    void Pulse() {
        brightness_ = 1;
        ++pulses_;
    }
    std::int64_t pulses() const { return pulses_; }

  private:
    float brightness_ = 0;
    std::int64_t pulses_ = 0;
};

const OperationTable& Beacon::Operations() {
    static constexpr Operation operations[] = {MakeOperation<&Beacon::Pulse>("Pulse")};
    static const OperationTable table{operations};
    return table;
}

std::int64_t LiveBytes() {
    return tally.liveBytes.load(std::memory_order_relaxed);
}

std::int64_t Allocations() {
    return tally.allocations.load(std::memory_order_relaxed);
}

void BuildProps(Engine& engine, int count) {
    for (int i = 0; i < count; ++i) {
        GameObject& object = engine.CreateObject("Prop " + std::to_string(i));
        object.AddComponent<Spinner>();
        object.AddComponent<Cooldown>();
        object.AddComponent<Loot>();
    }
}

std::int64_t CountUpdates(const Engine& engine) {
    std::int64_t updates = 0;
    for (const Spinner* spinner : engine.FindObjectsOfType<Spinner>()) {
        updates += spinner->updates();
    }
    for (const Cooldown* cooldown : engine.FindObjectsOfType<Cooldown>()) {
        updates += cooldown->updates();
    }
    return updates;
}

void DestroyAll(Engine& engine) {
    for (GameObject* root : engine.RootObjects()) {
        engine.Destroy(*root);
    }
}

void SetPerFrameCounters(benchmark::State& state, std::int64_t work, std::int64_t allocations) {
    const auto frames = static_cast<double>(state.iterations());
    state.counters["work_per_frame"] = static_cast<double>(work) / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}

// One frame of `range(0)` props with two ticking components and one plain one each. 0 gives
// the fixed cost of a frame of an empty scene.
void BM_FrameOfProps(benchmark::State& state) {
    Engine engine;
    BuildProps(engine, static_cast<int>(state.range(0)));
    StepFrame(engine);  // the Starts belong to the first frame, not to the steady state
    const std::int64_t updatesBefore = CountUpdates(engine);
    const std::int64_t allocationsBefore = Allocations();
    for (auto _ : state) {
        StepFrame(engine);
    }
    const std::int64_t allocations = Allocations() - allocationsBefore;
    SetPerFrameCounters(state, CountUpdates(engine) - updatesBefore, allocations);
    state.counters["objects"] = static_cast<double>(engine.objectCount());
}
BENCHMARK(BM_FrameOfProps)
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

constexpr int kCallsPerBeacon = 10;
constexpr int kDefaultCallCount = 10000;
constexpr float kCallInterval = 1;
// No measured frame gets this far (it would take 60 million of them).
constexpr float kFarFuture = 1e6f;

// `callCount` repeating calls, one second apart each, their first dues spread evenly over
// [firstDue, firstDue + 1 s), ten per beacon. Neighbours in time belong to different beacons,
// as in a scene.
std::vector<Beacon*> ScheduleBeacons(Engine& engine, float firstDue,
                                     int callCount = kDefaultCallCount) {
    const int beaconCount = callCount / kCallsPerBeacon;
    std::vector<Beacon*> beacons;
    for (int b = 0; b < beaconCount; ++b) {
        beacons.push_back(
            &engine.CreateObject("Beacon " + std::to_string(b)).AddComponent<Beacon>());
    }
    for (int c = 0; c < kCallsPerBeacon; ++c) {
        for (int b = 0; b < beaconCount; ++b) {
            const float phase = static_cast<float>(c * beaconCount + b) / callCount;
            beacons[static_cast<std::size_t>(b)]->InvokeRepeating("Pulse", firstDue + phase,
                                                                  kCallInterval);
        }
    }
    return beacons;
}

std::int64_t CountPulses(const std::vector<Beacon*>& beacons) {
    std::int64_t pulses = 0;
    for (const Beacon* beacon : beacons) {
        pulses += beacon->pulses();
    }
    return pulses;
}

void RunDelayedCallFrames(benchmark::State& state, float firstDue, int warmUpFrames,
                          int callCount = kDefaultCallCount) {
    Engine engine;
    const std::vector<Beacon*> beacons = ScheduleBeacons(engine, firstDue, callCount);
    for (int i = 0; i < warmUpFrames; ++i) {
        StepFrame(engine);
    }
    const std::int64_t pulsesBefore = CountPulses(beacons);
    const std::int64_t allocationsBefore = Allocations();
    for (auto _ : state) {
        StepFrame(engine);
    }
    const std::int64_t allocations = Allocations() - allocationsBefore;
    SetPerFrameCounters(state, CountPulses(beacons) - pulsesBefore, allocations);
    state.counters["pending"] = static_cast<double>(engine.delayedCalls().pendingCount());
}

// 10,000 pending calls, none of them due in the measured frames.
void BM_FrameOfDelayedCallsNoneDue(benchmark::State& state) {
    RunDelayedCallFrames(state, kFarFuture, 1);
}
BENCHMARK(BM_FrameOfDelayedCallsNoneDue)->Unit(benchmark::kMicrosecond);

// `range(0)` pending calls repeating every second, so 1/60 of them come due in each frame and
// are rescheduled. A second of warm-up lets the queue settle into that rhythm.
void BM_FrameOfDelayedCallsSomeDue(benchmark::State& state) {
    RunDelayedCallFrames(state, 0, 60, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_FrameOfDelayedCallsSomeDue)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// Builds `range(0)` props on an empty scene that has already run a frame, runs their first
// frame, then destroys them. The counters are the heap held by the props above the empty
// scene; the time is that of the whole build and teardown.
void BM_SceneOfProps(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::int64_t sceneBytes = 0;
    std::int64_t sceneChunkBytes = 0;
    std::int64_t sceneBlocks = 0;
    std::int64_t peakBytes = 0;
    std::int64_t keptBytes = 0;
    for (auto _ : state) {
        Engine engine;
        StepFrame(engine);
        const std::int64_t emptyBytes = LiveBytes();
        const std::int64_t emptyChunkBytes = tally.liveChunkBytes.load();
        const std::int64_t emptyBlocks = tally.liveBlocks.load();
        tally.peakBytes.store(emptyBytes);

        BuildProps(engine, count);
        StepFrame(engine);
        sceneBytes = LiveBytes() - emptyBytes;
        sceneChunkBytes = tally.liveChunkBytes.load() - emptyChunkBytes;
        sceneBlocks = tally.liveBlocks.load() - emptyBlocks;
        peakBytes = tally.peakBytes.load() - emptyBytes;

        DestroyAll(engine);
        StepFrame(engine);
        keptBytes = LiveBytes() - emptyBytes;
    }
    state.counters["bytes_per_scene"] = static_cast<double>(sceneBytes);
    state.counters["heap_bytes_per_scene"] = static_cast<double>(sceneChunkBytes);
    state.counters["blocks_per_scene"] = static_cast<double>(sceneBlocks);
    state.counters["bytes_per_object"] = static_cast<double>(sceneBytes) / count;
    state.counters["peak_bytes_while_building"] = static_cast<double>(peakBytes);
    state.counters["bytes_kept_after_destroy"] = static_cast<double>(keptBytes);
}
BENCHMARK(BM_SceneOfProps)->Arg(1000)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------------
// How the engine's costs grow with the scene: 100 to 100,000 props (three components each), and
// 1,000 to 100,000 pending delayed calls. Each should grow linearly (or as N log N) overall.

constexpr std::int64_t kSmallest = 100;
constexpr std::int64_t kLargest = 100000;

void ScaleArgs(benchmark::internal::Benchmark* bench) {
    for (std::int64_t count = kSmallest; count <= kLargest; count *= 10) {
        bench->Arg(count);
    }
}

// A component that marks one object for the lookups by type.
class Marker final : public Component {
  public:
    static constexpr std::string_view kTypeName = "Marker";
};

// A one-off call that is armed and cancelled again, as a target's "hide in 5 s" is.
class Flare final : public Component {
  public:
    static constexpr std::string_view kTypeName = "Flare";
    static const OperationTable& Operations();

    void Fire() { ++fired_; }
    std::int64_t fired() const { return fired_; }

  private:
    std::int64_t fired_ = 0;
};

const OperationTable& Flare::Operations() {
    static constexpr Operation operations[] = {MakeOperation<&Flare::Fire>("Fire")};
    static const OperationTable table{operations};
    return table;
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

int Count(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

// Props as in BM_FrameOfProps, plus one object halfway tagged "Player" that carries a Marker,
// so every lookup has to look past half the scene.
GameObject& BuildScene(Engine& engine, int count) {
    BuildProps(engine, count / 2);
    GameObject& player = engine.CreateObject("Player");
    player.SetTag("Player");
    player.AddComponent<Marker>();
    BuildProps(engine, count - count / 2 - 1);
    return player;
}

// Creating the objects and their components (Awakes included), without their first frame.
void BM_BuildScene(benchmark::State& state) {
    for (auto _ : state) {
        Engine engine;
        const Clock::time_point start = Clock::now();
        BuildScene(engine, Count(state));
        state.SetIterationTime(SecondsSince(start));
    }
    state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_BuildScene)->Apply(ScaleArgs)->UseManualTime()->Unit(benchmark::kMillisecond);

// Destroying every object of a scene that has run a frame: the Destroy calls and the frame
// whose end removes them.
void BM_DestroyAll(benchmark::State& state) {
    for (auto _ : state) {
        Engine engine;
        BuildScene(engine, Count(state));
        StepFrame(engine);
        const Clock::time_point start = Clock::now();
        DestroyAll(engine);
        StepFrame(engine);
        state.SetIterationTime(SecondsSince(start));
        if (engine.objectCount() != 0) {
            state.SkipWithError("objects left after destroying all");
        }
    }
}
BENCHMARK(BM_DestroyAll)->Apply(ScaleArgs)->UseManualTime()->Unit(benchmark::kMillisecond);

// Tearing the engine down with the scene in it (every OnDestroy runs).
void BM_EngineTeardown(benchmark::State& state) {
    for (auto _ : state) {
        auto engine = std::make_unique<Engine>();
        BuildScene(*engine, Count(state));
        StepFrame(*engine);
        const Clock::time_point start = Clock::now();
        engine.reset();
        state.SetIterationTime(SecondsSince(start));
    }
}
BENCHMARK(BM_EngineTeardown)->Apply(ScaleArgs)->UseManualTime()->Unit(benchmark::kMillisecond);

// The frame that switches from one scene of `range(0)` props to another of the same size: the
// old scene destroyed, the new one built.
void BM_SceneSwitch(benchmark::State& state) {
    Engine engine;
    const int count = Count(state);
    for (const char* name : {"Even", "Odd"}) {
        engine.scenes().Register(name, [count](Engine& e) { BuildScene(e, count); });
    }
    if (!engine.scenes().LoadImmediately("Even")) {
        state.SkipWithError("scene not registered");
        return;
    }
    StepFrame(engine);
    bool even = true;
    for (auto _ : state) {
        even = !even;
        engine.scenes().LoadScene(even ? "Even" : "Odd");
        const Clock::time_point start = Clock::now();
        StepFrame(engine);
        state.SetIterationTime(SecondsSince(start));
    }
    state.counters["objects"] = static_cast<double>(engine.objectCount());
}
BENCHMARK(BM_SceneSwitch)->Apply(ScaleArgs)->UseManualTime()->Unit(benchmark::kMillisecond);

// Moving one object halfway through the scene between two tags that most objects share.
void BM_TagChange(benchmark::State& state) {
    Engine engine;
    BuildScene(engine, Count(state));
    std::vector<GameObject*> all = engine.FindGameObjectsWithTag("Untagged");
    GameObject& moved = *all[all.size() / 2];
    bool enemy = false;
    for (auto _ : state) {
        enemy = !enemy;
        moved.SetTag(enemy ? "Enemy" : "Untagged");
    }
    benchmark::DoNotOptimize(engine.FindWithTag("Enemy"));
}
BENCHMARK(BM_TagChange)->Apply(ScaleArgs)->Unit(benchmark::kMicrosecond);

void BM_FindWithTag(benchmark::State& state) {
    Engine engine;
    const GameObject& player = BuildScene(engine, Count(state));
    for (auto _ : state) {
        GameObject* found = engine.FindWithTag("Player");
        benchmark::DoNotOptimize(found);
        if (found != &player) {
            state.SkipWithError("wrong object found");
        }
    }
}
BENCHMARK(BM_FindWithTag)->Apply(ScaleArgs)->Unit(benchmark::kMicrosecond);

// A name lookup walks the objects in creation order, so it grows with the scene by design.
void BM_FindByName(benchmark::State& state) {
    Engine engine;
    const GameObject& player = BuildScene(engine, Count(state));
    for (auto _ : state) {
        GameObject* found = engine.Find("Player");
        benchmark::DoNotOptimize(found);
        if (found != &player) {
            state.SkipWithError("wrong object found");
        }
    }
}
BENCHMARK(BM_FindByName)->Apply(ScaleArgs)->Unit(benchmark::kMicrosecond);

// So does a lookup by type, which asks every object's components on the way.
void BM_FindObjectOfType(benchmark::State& state) {
    Engine engine;
    const GameObject& player = BuildScene(engine, Count(state));
    for (auto _ : state) {
        Marker* found = engine.FindObjectOfType<Marker>();
        benchmark::DoNotOptimize(found);
        if (found == nullptr || &found->gameObject() != &player) {
            state.SkipWithError("wrong component found");
        }
    }
}
BENCHMARK(BM_FindObjectOfType)->Apply(ScaleArgs)->Unit(benchmark::kMicrosecond);

// One Invoke and its CancelInvoke by name, next to `range(0)` pending repeating calls. No frame
// runs in between, so the cancelled calls never come due: a queue that keeps them grows by one
// entry per iteration.
void BM_InvokeAndCancel(benchmark::State& state) {
    Engine engine;
    ScheduleBeacons(engine, kFarFuture, Count(state));
    Flare& flare = engine.CreateObject("Flare").AddComponent<Flare>();
    for (auto _ : state) {
        flare.Invoke("Fire", 5);
        flare.CancelInvoke("Fire");
    }
    state.counters["pending"] = static_cast<double>(engine.delayedCalls().pendingCount());
    if (flare.IsInvoking("Fire") || flare.fired() != 0) {
        state.SkipWithError("a cancelled call is still pending");
    }
}
BENCHMARK(BM_InvokeAndCancel)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace longshot::bench

BENCHMARK_MAIN();
