// Ray tests, pose sync and the mesh collider refresh of the physics world, on a scene of 100
// walking figures. Figures and how to read them: docs/performance.md, section "Physics".

#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Engine.h"

namespace {

using namespace longshot;

constexpr int kFigures = 100;
constexpr float kSpacing = 3;

// A closed tube the size of a person: 20 sides, 10 rings, 400 triangles, like a baked pose.
std::shared_ptr<const Mesh> FigureMesh(float lean) {
    constexpr int kSides = 20;
    constexpr int kRings = 10;
    auto mesh = std::make_shared<Mesh>();
    for (int ring = 0; ring <= kRings; ++ring) {
        const float y = 1.8f * static_cast<float>(ring) / kRings;
        for (int side = 0; side < kSides; ++side) {
            const float angle = 6.2831853f * static_cast<float>(side) / kSides;
            mesh->vertices.push_back(
                {0.3f * std::cos(angle) + lean * y, y, 0.3f * std::sin(angle)});
        }
    }
    for (int ring = 0; ring < kRings; ++ring) {
        for (int side = 0; side < kSides; ++side) {
            const auto a = static_cast<std::uint32_t>(ring * kSides + side);
            const auto b = static_cast<std::uint32_t>(ring * kSides + (side + 1) % kSides);
            mesh->indices.insert(mesh->indices.end(),
                                 {a, a + kSides, b, b, a + kSides, b + kSides});
        }
    }
    return mesh;
}

// 100 figures in a 10 x 10 grid, each a root with a coarse capsule on "PossibleTarget" and a
// child carrying the precise mesh collider on "Shootable", off as in play.
struct FigureScene {
    FigureScene() {
        for (int i = 0; i < kFigures; ++i) {
            GameObject& figure = engine.CreateObject("Figure");
            figure.transform().SetPosition({static_cast<float>(i % 10) * kSpacing, 0,
                                            10 + static_cast<float>(i / 10) * kSpacing});
            figure.SetLayer(Layers::NameToLayer("PossibleTarget"));
            auto& capsule = figure.AddComponent<CapsuleCollider>();
            capsule.center = {0, 0.9f, 0};
            capsule.radius = 0.35f;
            capsule.height = 1.8f;
            GameObject& body = engine.CreateObject("Body");
            body.SetParent(&figure, false);
            body.SetLayer(Layers::NameToLayer("Shootable"));
            auto& mesh = body.AddComponent<MeshCollider>();
            mesh.SetEnabled(false);
            figures.push_back(&figure);
            meshes.push_back(&mesh);
        }
        physics.RaycastAll(kDownTheColumn, 1000);  // everything placed once
    }

    // Along the first column of the grid: 10 capsules on the ray.
    static constexpr Ray kDownTheColumn{{0, 1, 0}, {0, 0, 1}};

    Engine engine;
    PhysicsWorld& physics = engine.world<PhysicsWorld>();
    std::vector<GameObject*> figures;
    std::vector<MeshCollider*> meshes;
};

// Arg 10: down a column of the grid, every figure of it struck; 1: a shot at one figure from
// above the crowd.
void BM_RaycastAllAcrossFigures(benchmark::State& state) {
    FigureScene scene;
    const std::uint32_t mask = Layers::GetMask({"PossibleTarget"});
    const Ray ray =
        state.range(0) == 1 ? Ray{{0, 20, 0}, {0, -20, 10}} : FigureScene::kDownTheColumn;
    std::size_t hits = 0;
    for (auto _ : state) {
        auto found = scene.physics.RaycastAll(ray, 100000, mask);
        hits = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_RaycastAllAcrossFigures)->Arg(10)->Arg(1)->Unit(benchmark::kMicrosecond);

// Every figure walks a little, then one shot: the sync moves 100 capsules.
void BM_MoveFiguresThenRaycastAll(benchmark::State& state) {
    FigureScene scene;
    const std::uint32_t mask = Layers::GetMask({"PossibleTarget"});
    float step = 0.01f;
    for (auto _ : state) {
        for (GameObject* figure : scene.figures) {
            figure->transform().Translate({0, 0, step});
        }
        step = -step;
        auto found = scene.physics.RaycastAll(FigureScene::kDownTheColumn, 100000, mask);
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_MoveFiguresThenRaycastAll)->Unit(benchmark::kMicrosecond);

// The precise test of one struck figure: coarse off, precise on with a freshly baked pose (a
// prepared 400-triangle mesh here; two alternate so every round is a real replacement), one
// closest-hit test on "Shootable", then back.
void BM_MeshReplaceAndPreciseRaycast(benchmark::State& state) {
    FigureScene scene;
    const std::shared_ptr<const Mesh> poses[] = {FigureMesh(0), FigureMesh(0.05f)};
    const std::uint32_t mask = Layers::GetMask({"Shootable"});
    auto& coarse = *scene.figures[0]->GetComponent<CapsuleCollider>();
    MeshCollider& precise = *scene.meshes[0];
    int round = 0;
    bool struck = false;
    for (auto _ : state) {
        coarse.SetEnabled(false);
        precise.SetEnabled(true);
        precise.SetSharedMesh(nullptr);
        precise.SetSharedMesh(poses[round++ % 2]);
        RaycastHit hit;
        struck = scene.physics.Raycast(FigureScene::kDownTheColumn, hit, 100000, mask);
        benchmark::DoNotOptimize(hit);
        coarse.SetEnabled(true);
        precise.SetEnabled(false);
    }
    state.counters["struck"] = struck ? 1 : 0;
    state.counters["triangles"] = static_cast<double>(poses[0]->triangleCount());
}
BENCHMARK(BM_MeshReplaceAndPreciseRaycast)->Unit(benchmark::kMicrosecond);

// What the mesh collider does not do: a Bullet tree over the same 400 triangles, built per
// shot. Arg 1: quantized (Bullet's default), 0: plain.
void BM_BulletTreeOverFigureMesh(benchmark::State& state) {
    const auto mesh = FigureMesh(0);
    const bool quantized = state.range(0) != 0;
    for (auto _ : state) {
        btTriangleIndexVertexArray triangles(
            static_cast<int>(mesh->triangleCount()),
            reinterpret_cast<int*>(const_cast<std::uint32_t*>(mesh->indices.data())),
            3 * sizeof(std::uint32_t), static_cast<int>(mesh->vertices.size()),
            const_cast<btScalar*>(&mesh->vertices[0].x), sizeof(glm::vec3));
        btBvhTriangleMeshShape shape(&triangles, quantized);
        benchmark::DoNotOptimize(&shape);
    }
}
BENCHMARK(BM_BulletTreeOverFigureMesh)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// One frame's contact pass with a body among the figures (most pairs are two sleepers).
void BM_ContactPassAmongFigures(benchmark::State& state) {
    FigureScene scene;
    scene.figures[0]->AddComponent<Rigidbody>();
    for (auto _ : state) {
        scene.physics.AfterUpdates();
    }
}
BENCHMARK(BM_ContactPassAmongFigures)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
