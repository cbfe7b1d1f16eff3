#pragma once

#include <filesystem>
#include <memory>

#include "app/AllComponents.h"
#include "platform/save/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/time/ManualRealClock.h"
#include "platform/time/ManualWallClock.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace longshot::testing {

// A game run on manual clocks with the packaged resources and every game component, saving
// into a profile in a temporary folder. Restart() ends the run (every OnDestroy runs) and
// starts a new one on the same saved data, as an app restart would; the wall clock keeps its
// time across the restart. The wall clock starts at 2026-03-14 09:00:00 and only moves when a
// test moves it.
class GameFixture : public ::testing::Test {
  protected:
    GameFixture() { StartRun(); }

    void Restart() {
        wallTime_ = wallClock().Now();
        engine_.reset();
        StartRun();
    }
    void Step(int frames = 1, double step = 1.0 / 60) {
        for (int i = 0; i < frames; ++i) {
            static_cast<ManualRealClock&>(engine().realClock()).Advance(step);
            engine().Frame();
        }
    }
    Engine& engine() { return *engine_; }
    ManualWallClock& wallClock() { return static_cast<ManualWallClock&>(engine_->wallClock()); }
    PrefsStore& prefs() { return engine_->prefs(); }

    TempDir data;

  private:
    void StartRun() {
        Engine::Options options;
        options.wallClock = std::make_unique<ManualWallClock>(wallTime_);
        options.openPrefs = [dir = data.path()](Log& log) {
            return PrefsStore::OpenProfile(dir, "default", log);
        };
        engine_ = std::make_unique<Engine>(std::move(options));
        RegisterAllComponents(engine_->components());
    }

    LocalTime wallTime_ =
        std::chrono::local_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{9};
    std::unique_ptr<Engine> engine_;
};

}  // namespace longshot::testing
