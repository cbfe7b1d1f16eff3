/*
 * Builds objects from a fuzzed template in a fresh engine. Text that does not parse passes at
 * once. A refused template must leave no objects behind and name its source, while an accepted one
 * must give one root per entry and get through its frames.
 */
#include "app/AllComponents.h"
#include "fuzz/FuzzChecks.h"
#include "platform/json/JsonParseResult.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ObjectTemplates.h"
#include "platform/time/ManualRealClock.h"

namespace longshot::fuzz {
namespace {

constexpr std::string_view kFile = "FuzzTemplate";
constexpr int kFrames = 2;
constexpr double kStep = 1.0 / 60;

}  // namespace

Status CheckObjectTemplate(std::string_view input) {
    const JsonParseResult parsed = JsonNode::Parse(input);
    if (!parsed) {
        return {};
    }
    // A fresh engine each time: one input's objects must not change how the next one runs.
    Engine engine;
    RegisterAllComponents(engine.components());
    // Counted before the template runs, so objects a new engine may already hold are not blamed on
    // it.
    const std::size_t objectsBefore = engine.objectCount();
    const InstantiateResult made = engine.templates().InstantiateJson(parsed.root(), kFile);
    if (!made) {
        if (!made.roots.empty() || engine.objectCount() != objectsBefore) {
            return Status::Refused("a refused template made objects: " + made.error);
        }
        if (!made.error.starts_with(kFile)) {
            return Status::Refused("the refusal does not name the file: " + made.error);
        }
        return {};
    }
    if (made.roots.size() != parsed.root()["objects"].Count()) {
        return Status::Refused("not one root object per entry of \"objects\"");
    }
    for (int frame = 0; frame < kFrames; ++frame) {
        // The cast is unchecked: it holds only while a default Engine runs on a ManualRealClock.
        static_cast<ManualRealClock&>(engine.realClock()).Advance(kStep);
        engine.Frame();
    }
    return {};
}

}  // namespace longshot::fuzz
