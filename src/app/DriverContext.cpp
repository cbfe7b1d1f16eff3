/*
 * Steps the engine on a hand-driven clock and looks up scene objects for the command handlers.
 * Each frame here advances the clock first and runs the engine second. Lookups go through
 * ObjectPath, and the Require variants turn a missing object or component into a refusal worded
 * for the answer.
 */
#include "app/DriverContext.h"

#include <cmath>

#include "app/CommandAnswer.h"
#include "app/ObjectPath.h"

#include "platform/scene/Engine.h"
#include "platform/services/PlatformServices.h"
#include "platform/time/ManualRealClock.h"

namespace longshot {

bool DriverContext::quitRequested() const {
    return quitRequested_ || engine_.services().quit().requested();
}

DriverContext::DriverContext(Engine& engine, ManualRealClock& clock, double step,
                             const CommandTable* commands)
    : engine_(engine), clock_(clock), step_(step), commands_(commands) {}

void DriverContext::RunFrame() {
    // The clock moves before the frame, so the frame sees the step's time as already passed.
    clock_.Advance(step_);
    engine_.Frame();
}

void DriverContext::RunFrameAfter(double seconds) {
    clock_.Advance(seconds);
    engine_.Frame();
}

Status DriverContext::Photograph(const std::filesystem::path& file) const {
    if (!photographer_) {
        return Status::Refused("no window to photograph (run without --headless)");
    }
    return photographer_(file);
}

void DriverContext::RunFrames(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        RunFrame();
    }
}

std::optional<std::int64_t> DriverContext::FramesFor(double seconds) const {
    const double frames = std::round(seconds / step_);
    // Written as a negated range test so that NaN, which fails both comparisons, is turned away
    // too. At a step of 1/60, 0.5 seconds gives 30 frames and 20000 seconds would give 1200000,
    // above the limit, so nothing.
    if (!(frames >= 0 && frames <= static_cast<double>(kMaxFramesPerCommand))) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(frames);
}

GameObject* DriverContext::FindObject(std::string_view name) const {
    return ObjectPath(name).Find(engine_);
}

GameObject* DriverContext::FindActiveObject(std::string_view name) const {
    return ObjectPath(name).FindActive(engine_);
}

Result<GameObject*> DriverContext::RequireObject(std::string_view name) const {
    const ObjectPath path(name);
    // Tested before the search, so a malformed path is told apart from an object that does not
    // exist.
    if (!path.wellFormed()) {
        return Refusal{CommandAnswer::Quoted(name) + " is not a path: a step is empty"};
    }
    GameObject* object = path.Find(engine_);
    if (object == nullptr) {
        return Refusal{(path.isPath() ? "no object at path " : "no object named ") +
                       CommandAnswer::Quoted(name)};
    }
    return object;
}

Result<Component*> DriverContext::RequireComponent(const GameObject& object,
                                                   std::string_view type) {
    Component* found = object.FindComponent(type);
    if (found == nullptr) {
        return Refusal{CommandAnswer::Quoted(object.name()) + " has no component " +
                       CommandAnswer::Quoted(type)};
    }
    return found;
}

void DriverContext::SetApplicationPaused(bool paused) {
    // The driver's own copy, which applicationPaused() answers from; the engine is told
    // separately.
    applicationPaused_ = paused;
    engine_.SetApplicationPaused(paused);
}

}  // namespace longshot
