#include <benchmark/benchmark.h>

#include <string>

#include "BenchSupport.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiInputRouter.h"
#include "platform/ui/UiLayout.h"

namespace longshot {
namespace {

// A screen of `panels` panels, each an image holding four image buttons with a label: about
// as busy as a shop screen at 10 panels.
void BuildScreen(Engine& engine, int panels) {
    GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    for (int p = 0; p < panels; ++p) {
        GameObject& panel = engine.CreateObject("Panel" + std::to_string(p));
        panel.SetParent(&canvas, false);
        panel.AddComponent<RectTransform>().anchoredPosition = {p * 10.0f - 300, 0};
        panel.AddComponent<Image>();
        for (int b = 0; b < 4; ++b) {
            GameObject& button = engine.CreateObject("Btn" + std::to_string(b));
            button.SetParent(&panel, false);
            button.AddComponent<RectTransform>().anchoredPosition = {0, b * 30.0f - 60};
            button.AddComponent<Image>();
            button.AddComponent<Button>();
            GameObject& label = engine.CreateObject("Label");
            label.SetParent(&button, false);
            label.AddComponent<RectTransform>();
            label.AddComponent<Text>().SetText("Buy");
        }
    }
}

void BM_UiLayout(benchmark::State& state) {
    Engine engine;
    BuildScreen(engine, static_cast<int>(state.range(0)));
    bench::StepFrame(engine);
    for (auto _ : state) {
        const UiLayout layout(engine, 1280, 720);
        benchmark::DoNotOptimize(layout.entries().data());
    }
    state.counters["widgets"] = static_cast<double>(UiLayout(engine, 1280, 720).entries().size());
}
BENCHMARK(BM_UiLayout)->Arg(10)->Arg(40);

// A frame with one finger held down and moving: the router's whole per-frame cost.
void BM_UiRouterFrame(benchmark::State& state) {
    Engine engine;
    engine.world<UiInputRouter>();
    BuildScreen(engine, static_cast<int>(state.range(0)));
    engine.input().QueueTouch(TouchPhase::Began, 0, {640, 360});
    bench::StepFrame(engine);
    for (auto _ : state) {
        engine.input().QueueTouch(TouchPhase::Moved, 0, {640, 361});
        bench::StepFrame(engine);
    }
}
BENCHMARK(BM_UiRouterFrame)->Arg(10)->Arg(40);

// A mission's briefing (three sentences) wrapped in a panel N pixels wide, measured letter by
// letter as the font does: the renderer lays out every text so on every drawn frame.
void BM_TextLayoutBriefing(benchmark::State& state) {
    const std::string briefing =
        "Der Botschafter verlässt das Gebäude um zwölf Uhr und geht über den Hof zu seinem "
        "Wagen. Warte auf dem Dach gegenüber, bis er stehen bleibt, und triff ihn mit einem "
        "einzigen Schuss, bevor seine Wachen ihn erreichen. Jeder Fehlschuss warnt sie.";
    const auto measure = [](std::string_view run) {
        float width = 0;
        for (const char byte : run) {
            width += (static_cast<unsigned char>(byte) & 0xC0) == 0x80 ? 0.0f : 11.0f;
        }
        return width;
    };
    const TextLayout::Box box{static_cast<float>(state.range(0)), 400, 28,
                              TextAlignment::MiddleCenter, true};
    for (auto _ : state) {
        const auto lines = TextLayout::Lay(briefing, box, measure);
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["lines"] = static_cast<double>(TextLayout::Lay(briefing, box, measure).size());
}
BENCHMARK(BM_TextLayoutBriefing)->Arg(300)->Arg(900);

}  // namespace
}  // namespace longshot

BENCHMARK_MAIN();
