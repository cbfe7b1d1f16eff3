// The sniper's aiming as it runs every frame of a mission: the look with a finger dragging and
// the axes moving, the weapon view's sway and the reload pose easing.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchSupport.h"
#include "aiming/PlayerAnimations.h"
#include "aiming/PlayerLook.h"
#include "aiming/PlayerLookLimit.h"
#include "aiming/WeaponStability.h"
#include "content/WeaponsManager.h"
#include "mission/PlayScreenController.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Slider.h"

namespace longshot {
namespace {

struct AimingScene {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    PlayerLook* look = nullptr;
    WeaponStability* sway = nullptr;
    PlayerAnimations* animations = nullptr;

    AimingScene() {
        GameObject& host = engine->CreateObject("MainParent");
        host.SetTag("MainScripts");
        host.AddComponent<WeaponsManager>();
        auto& screen =
            engine->CreateObject("PlayScreenController").AddComponent<PlayScreenController>();
        screen.IsGameStarted = true;
        GameObject& place = engine->CreateObject("PlayerPos");
        place.SetTag("PlayerPos");
        auto& limit = place.AddComponent<PlayerLookLimit>();
        limit.left = limit.right = 60;
        limit.up = limit.down = 30;
        auto& zoom = engine->CreateObject("ZoomSlider").AddComponent<Slider>();
        zoom.SetMaxValue(4);
        zoom.SetMinValue(1);
        zoom.SetValue(2);

        GameObject& player = engine->CreateObject("Player");
        look = &player.AddComponent<PlayerLook>();
        look->PlayScreenCtrl = RefTo(screen);
        look->ZoomSlider = RefTo(zoom);
        GameObject& view = engine->CreateObject("WeaponView");
        view.SetParent(&player);
        sway = &view.AddComponent<WeaponStability>();
        GameObject& model = engine->CreateObject("WeaponModel");
        model.SetTag("Weapon");
        model.SetParent(&view);
        animations = &engine->CreateObject("PlayerAnimations").AddComponent<PlayerAnimations>();
        bench::StepFrame(*engine);

        // A finger held moving on the right of the screen and the look axes pushed: every
        // branch of the look runs in each frame.
        Input& input = engine->input();
        input.QueueTouch(TouchPhase::Began, 1, {900, 300});
        bench::StepFrame(*engine);
        input.QueueTouch(TouchPhase::Moved, 1, {905, 302});
        input.SetAxis("Mouse X", 0.3f);
        input.SetAxis("Mouse Y", -0.1f);
        bench::StepFrame(*engine);
        animations->Reload();
    }
};

// The three components' per-frame work, called directly: the input of the last frame stays.
void BM_LookSwayReloadPose(benchmark::State& state) {
    AimingScene scene;
    for (auto _ : state) {
        scene.look->Update();
        scene.sway->Update();
        scene.animations->Update();
        // Keep the look inside its limits and the pose away from its target, so nothing
        // settles into a cheaper path.
        scene.look->PlayerYTargetAngle = 0;
        scene.animations->TweenToReloadPos = !scene.animations->TweenToReloadPos;
    }
}
BENCHMARK(BM_LookSwayReloadPose);

}  // namespace
}  // namespace longshot

BENCHMARK_MAIN();
