#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "app/EventWatches.h"
#include "platform/Result.h"

namespace longshot {

class CommandTable;
class Component;
class Engine;
class GameObject;
class ManualRealClock;

// What command handlers work on: the engine and the fixed-step frame loop of one headless run.
class DriverContext {
  public:
    // No command may keep the driver busy for hours; about 4.6 hours at 60 frames a second.
    static constexpr std::int64_t kMaxFramesPerCommand = 1'000'000;

    // The clock must be the engine's real clock; the step must be positive. The commands are
    // the table the context's commands come from, for help; null when there is none.
    DriverContext(Engine& engine, ManualRealClock& clock, double step,
                  const CommandTable* commands = nullptr);

    Engine& engine() const { return engine_; }
    const CommandTable* commands() const { return commands_; }
    double step() const { return step_; }

    // Advances the clock by exactly one step, then runs one frame.
    void RunFrame();
    // Advances the clock by `seconds` (a front end's real time), then runs one frame.
    void RunFrameAfter(double seconds);
    void RunFrames(std::int64_t count);
    // The whole number of frames nearest to `seconds` at this step; nothing for negative or
    // non-finite seconds, or when that is more than one command may run.
    std::optional<std::int64_t> FramesFor(double seconds) const;

    // By name or by a path from an ancestor ("ExchangePopup/CoinText", see ObjectPath),
    // active or not; the oldest object wins.
    GameObject* FindObject(std::string_view name) const;
    // The same among the objects active in the hierarchy.
    GameObject* FindActiveObject(std::string_view name) const;
    // The same as FindObject, or refused as the answers say it: no object named "NAME", no
    // object at path "A/B", or a path with an empty step. Never null when ok.
    Result<GameObject*> RequireObject(std::string_view name) const;
    // The object's first component of that type, or refused: "NAME" has no component "TYPE".
    static Result<Component*> RequireComponent(const GameObject& object, std::string_view type);

    EventWatches& watches() { return watches_; }

    // The application pause hooks as the driver last sent them.
    bool applicationPaused() const { return applicationPaused_; }
    void SetApplicationPaused(bool paused);

    // Draws the current frame and saves it as a PNG; only a front end with a window has one.
    using Photographer = std::function<Status(const std::filesystem::path&)>;
    void SetPhotographer(Photographer photographer) { photographer_ = std::move(photographer); }
    // Refused without a window.
    Status Photograph(const std::filesystem::path& file) const;

    void RequestQuit() { quitRequested_ = true; }
    // A quit command, or the game asking the application to end.
    bool quitRequested() const;

  private:
    Engine& engine_;
    ManualRealClock& clock_;
    double step_;
    const CommandTable* commands_;
    bool quitRequested_ = false;
    bool applicationPaused_ = false;
    Photographer photographer_;
    // Last, so watches end before anything they log to.
    EventWatches watches_;
};

}  // namespace longshot
