// Navigation on a city block: baking, one path query and frames of a walking crowd. Figures
// and the avoidance quality they chose: docs/performance.md, "Navigation".

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "BenchSupport.h"
#include "platform/math/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBakeInput.h"
#include "platform/navigation/NavMeshBaker.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

namespace longshot {
namespace {

// Builds one fixed city twice over, as plain boxes for the bake timing and as scene objects for
// the path and crowd timings. Both forms draw on the same building list and the same ground slab,
// so a change to the layout reaches all three benchmarks. In the crowd run a single seeded
// generator places the figures and then feeds their later destinations, while the engine's frames
// drive the walking.
constexpr float kBlock = 120;
constexpr int kColumns = 6;
constexpr int kRows = 5;  // 30 buildings
constexpr int kAgents = 100;

struct Building {
    glm::vec3 position;
    glm::vec3 size;
};

// Buildings on a grid of streets, each a little different, the same every run.
std::vector<Building> CityBlock() {
    std::vector<Building> buildings;
    // With the constants above a plot is 120 / 6 = 20 wide in x and 120 / 5 = 24 deep in z.
    const float pitchX = kBlock / kColumns;
    const float pitchZ = kBlock / kRows;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // The remainders vary the footprint without a random source: width runs from 9 to 12
            // and depth from 9.6 to 14.4, so a building stays inside its plot and leaves a street
            // on each side.
            const float width = pitchX * (0.45f + 0.05f * static_cast<float>((row + column) % 4));
            const float depth =
                pitchZ * (0.4f + 0.05f * static_cast<float>((row * 3 + column) % 5));
            const float height = 6 + 3 * static_cast<float>((row * column) % 5);
            // Centred on its plot and raised by half its height, so it stands on y = 0. Row 1,
            // column 2 gives size (12, 12, 9.6) at (-10, 6, -24).
            buildings.push_back(
                {{-kBlock / 2 + pitchX * (static_cast<float>(column) + 0.5f), height / 2,
                  -kBlock / 2 + pitchZ * (static_cast<float>(row) + 0.5f)},
                 {width, height, depth}});
        }
    }
    return buildings;
}

NavMeshBakeInput CityInput(NavMeshPartition partition) {
    NavMeshBakeInput input;
    input.partition = partition;
    const glm::mat4 identity(1);
    // One unit thick and centred at -0.5, which puts its top at y = 0, where the buildings stand
    // and the street points lie.
    input.AddBox(identity, {0, -0.5f, 0}, {kBlock, 1, kBlock}, true);
    for (const Building& building : CityBlock()) {
        input.AddBox(identity, building.position, building.size, false);
    }
    return input;
}

// Must keep the same boxes and walkable flags as CityInput, or the bake figure would describe
// another city than the path and crowd figures.
void MakeCity(Engine& engine) {
    GameObject& level = engine.CreateObject("City");
    auto add = [&](const std::string& name, glm::vec3 position, glm::vec3 size, bool walkable) {
        GameObject& object = engine.CreateObject(name);
        object.SetParent(&level);
        object.transform().SetPosition(position);
        auto& source = object.AddComponent<NavMeshSource>();
        source.size = size;
        source.walkable = walkable;
    };
    add("Ground", {0, -0.5f, 0}, {kBlock, 1, kBlock}, true);
    for (const Building& building : CityBlock()) {
        add("Building", building.position, building.size, false);
    }
    // The surface goes on the parent once its source children are in place.
    level.AddComponent<NavMeshSurface>();
}

// A street point: on the lines between the buildings.
glm::vec3 StreetPoint(Random& random) {
    // Uses the column pitch, so these streets run along z: street 2 lies at x = -60 + 2 * 20 =
    // -20, midway between the building centres at -30 and -10. The other coordinate keeps one unit
    // off the block's edges.
    const float pitch = kBlock / kColumns;
    const int street = random.Range(0, kColumns);
    const float along = random.Range(-kBlock / 2 + 1, kBlock / 2 - 1);
    return {-kBlock / 2 + pitch * static_cast<float>(street), 0, along};
}

// Walks from street point to street point, for ever.
class Wanderer : public Component {
  public:
    static constexpr std::string_view kTypeName = "Wanderer";
    // Keeps a reference to the caller's generator, which must outlive every Update; figures
    // sharing it take their draws in turn.
    explicit Wanderer(Random& random) : random_(random) {}
    void Update() override {
        // Dereferenced unchecked, so the object needs a NavMeshAgent before its first Update.
        NavMeshAgent& agent = *GetComponent<NavMeshAgent>();
        // Waiting out a pending path keeps a figure from replacing its request every frame. The
        // result is dropped because a figure left without a path simply draws another point on a
        // later Update.
        if (!agent.pathPending() && !agent.hasPath()) {
            static_cast<void>(agent.SetDestination(StreetPoint(random_)));
        }
    }

  private:
    Random& random_;
};

void BM_NavBake(benchmark::State& state) {
    const auto partition = static_cast<NavMeshPartition>(state.range(0));
    // Prepared before the loop, so only the bake itself is timed.
    const NavMeshBakeInput input = CityInput(partition);
    for (auto _ : state) {
        NavMeshBaker::Outcome outcome = NavMeshBaker::Bake(input);
        benchmark::DoNotOptimize(outcome.mesh);
        if (!outcome.mesh) {
            state.SkipWithError(outcome.problem.c_str());
            return;
        }
    }
    state.SetLabel(partition == NavMeshPartition::Monotone ? "monotone" : "watershed");
}
BENCHMARK(BM_NavBake)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_NavPathQuery(benchmark::State& state) {
    Engine engine;
    MakeCity(engine);
    NavigationWorld& world = engine.world<NavigationWorld>();
    // Corner to corner across the block, around the buildings.
    const glm::vec3 from{-kBlock / 2 + 1, 0, -kBlock / 2 + 1};
    const glm::vec3 to{kBlock / 2 - 1, 0, kBlock / 2 - 1};
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.FindPath(from, to));
    }
}
BENCHMARK(BM_NavPathQuery)->Unit(benchmark::kMicrosecond);

// One frame of 100 walking figures, Updates and transform write-back included, at each
// avoidance quality (0 = off … 4 = high).
void BM_NavCrowdFrame(benchmark::State& state) {
    Engine engine;
    MakeCity(engine);
    NavigationWorld& world = engine.world<NavigationWorld>();
    world.SetAvoidance(static_cast<NavigationWorld::Avoidance>(state.range(0)));
    // The fixed seed gives each avoidance level the same starting positions.
    Random random(7);
    for (int i = 0; i < kAgents; ++i) {
        GameObject& figure = engine.CreateObject("Figure");
        figure.transform().SetPosition(StreetPoint(random));
        figure.AddComponent<NavMeshAgent>();
        figure.AddComponent<Wanderer>(random);
    }
    for (int i = 0; i < 120; ++i) {
        bench::StepFrame(engine);  // under way before timing
    }
    for (auto _ : state) {
        bench::StepFrame(engine);
    }
}
BENCHMARK(BM_NavCrowdFrame)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace longshot

BENCHMARK_MAIN();
