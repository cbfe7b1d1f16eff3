// One sniper shot through a row of walking figures: the coarse ray test, then for every figure
// on the ray a pose bake and a precise test, blood, and the scatter of everyone after it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "app/AllComponents.h"
#include "core/Initializer.h"
#include "mission/Citizen.h"
#include "mission/PlayScreenController.h"
#include "mission/PlayerShooting.h"
#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"

namespace longshot {
namespace {

struct ShotScene {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    PlayerShooting* shooting = nullptr;
    std::vector<GameObject*> figures;
};

ShotScene MakeScene(int figures) {
    ShotScene scene;
    Engine& engine = *scene.engine;
    RegisterAllComponents(engine.components());
    engine.templates().Instantiate(Initializer::kHostName);
    GameObject& screenObject = engine.CreateObject("PlayScreenController");
    screenObject.SetTag("PlayScreenController");
    auto& screen = screenObject.AddComponent<PlayScreenController>();
    GameObject& holder = engine.CreateObject("BulletHolder");
    holder.AddComponent<RectTransform>();
    GameObject& gun = engine.CreateObject("Shooting");
    gun.transform().SetPosition({0, 1.2f, -10});
    scene.shooting = &gun.AddComponent<PlayerShooting>();
    scene.shooting->PlayScreenCtrl = RefTo(screen);
    scene.shooting->BulletHolder = holder.ref();
    for (int i = 0; i <= figures; ++i) {
        GameObject* body = engine.templates().Instantiate("Citizen/Enemy1").first();
        // The last one stands off the ray, so no shot is the mission's last.
        body->SetTag(i < figures ? "Target" : "Citizen");
        body->transform().SetPosition(i < figures ? glm::vec3(0, 0, 2.0f * static_cast<float>(i))
                                                  : glm::vec3(20, 0, 20));
        body->GetComponent<Citizen>()->Health = 1 << 30;  // stays up under every shot
        body->SetActive(true);
        scene.figures.push_back(body);
    }
    screen.StartGame();
    for (int i = 0; i < 30; ++i) {
        bench::StepFrame(engine);
    }
    return scene;
}

void BM_ShotThroughFigures(benchmark::State& state) {
    ShotScene scene = MakeScene(static_cast<int>(state.range(0)));
    PlayerShooting& shooting = *scene.shooting;
    for (auto _ : state) {
        state.PauseTiming();
        // The last shot's blood goes, so every shot meets the same scene.
        for (GameObject* figure : scene.figures) {
            for (GameObject* child : std::vector<GameObject*>(figure->children())) {
                if (child->name() == "Blood" && child->IsLive()) {
                    scene.engine->Destroy(*child);
                }
            }
        }
        bench::StepFrame(*scene.engine);
        shooting.timer = 1;
        shooting.SetBulletCount(static_cast<int>(shooting.bullets.size()));
        state.ResumeTiming();
        shooting.Shoot();
    }
    state.counters["struck"] = static_cast<double>(shooting.lastHits.size());
}
BENCHMARK(BM_ShotThroughFigures)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace longshot

BENCHMARK_MAIN();
