#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/CommandTable.h"
#include "app/DriverContext.h"
#include "app/DriverSettings.h"

namespace longshot {

class DriverCommand;
class Engine;
class ManualRealClock;

// Runs the game without a window: commands in, one answer line per command out, time moving
// only by fixed steps the commands ask for, so a script and a seed always give the same run.
// Destroying the driver destroys the engine, so every OnDestroy runs.
class HeadlessDriver {
  public:
    explicit HeadlessDriver(DriverSettings settings);
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;
    ~HeadlessDriver();

    // Every driver command, as a run registers them (also what --help lists).
    static void RegisterCommands(CommandTable& table);

    // Reads lines until the input ends or a quit; answers each command (flushed, so a program
    // at the other end of a pipe can wait for it). Returns the exit status: 1 if any command
    // failed, else 0. `afterEach` runs after every answered command (a window draws then).
    int Run(std::istream& in, std::ostream& out, const std::function<void()>& afterEach = {});
    // The answer line to one line of input; nothing for blank lines and comments.
    std::optional<std::string> Execute(std::string_view line);

    bool quitRequested() const { return context_.quitRequested(); }
    bool anyCommandFailed() const { return anyCommandFailed_; }
    int exitStatus() const { return anyCommandFailed_ ? 1 : 0; }

    Engine& engine() { return *engine_; }
    // What the commands work on; a front end with a window sets its photographer here and runs
    // its real-time frames through it.
    DriverContext& context() { return context_; }
    double step() const { return context_.step(); }

  private:
    static std::unique_ptr<Engine> MakeEngine(const DriverSettings& settings,
                                              ManualRealClock*& clock);
    std::string Answer(const DriverCommand& command);

    DriverSettings settings_;
    ManualRealClock* clock_ = nullptr;  // owned by the engine
    std::unique_ptr<Engine> engine_;
    CommandTable commands_;
    DriverContext context_;
    bool anyCommandFailed_ = false;
};

}  // namespace longshot
