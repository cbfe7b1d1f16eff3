// Cost of the sound player's once-a-frame pass over the audio sources: a scene whose sources
// keep still, one whose volumes all change (a settings slider being dragged), and one whose
// one-shots all restart. Sound goes to SDL's dummy driver, so the mixer's own thread runs but
// no device is involved.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/scene/Engine.h"
#include "platform/window/AudioPlayer.h"

namespace {

using longshot::AudioPlayer;
using longshot::AudioSource;
using longshot::Engine;
using longshot::ResourceLoader;

struct Scene {
    explicit Scene(int sources) {
        for (int i = 0; i < sources; ++i) {
            auto& source =
                engine.CreateObject("Source" + std::to_string(i)).AddComponent<AudioSource>();
            source.SetClip(i % 2 == 0 ? "Effects/Shoot" : "Ambience/City");
            source.SetLoop(i % 2 != 0);
            source.Play();
            all.push_back(&source);
        }
        player.Sync(engine);
    }

    Engine engine;
    ResourceLoader resources{ResourceLoader::DefaultRoot(), engine.log()};
    AudioPlayer player{resources, engine.log()};
    std::vector<AudioSource*> all;
};

void BM_SyncStill(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.player.Sync(scene.engine);
    }
}
BENCHMARK(BM_SyncStill)->Arg(3)->Arg(100);

void BM_SyncVolumes(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    float volume = 0;
    for (auto _ : state) {
        volume = volume > 0.5f ? 0.1f : 0.9f;
        for (AudioSource* source : scene.all) {
            source->SetVolume(volume);
        }
        scene.player.Sync(scene.engine);
    }
}
BENCHMARK(BM_SyncVolumes)->Arg(3)->Arg(100);

void BM_SyncRestarts(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (AudioSource* source : scene.all) {
            source->Play();
        }
        scene.player.Sync(scene.engine);
    }
}
BENCHMARK(BM_SyncRestarts)->Arg(3)->Arg(100);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
