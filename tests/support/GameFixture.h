#pragma once

#include <filesystem>
#include <memory>

#include "core/GameComponents.h"
#include "platform/Engine.h"
#include "platform/ManualRealClock.h"
#include "platform/PrefsStore.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace longshot::testing {

// A game run on a manual clock with the packaged resources and every game component, saving
// into a profile in a temporary folder. Restart() ends the run (every OnDestroy runs) and
// starts a new one on the same saved data, as an app restart would.
class GameFixture : public ::testing::Test {
  protected:
    GameFixture() { StartRun(); }

    void Restart() {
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
    PrefsStore& prefs() { return engine_->prefs(); }

    TempDir data;

  private:
    void StartRun() {
        Engine::Options options;
        options.openPrefs = [dir = data.path()](Log& log) {
            return PrefsStore::OpenProfile(dir, "default", log);
        };
        engine_ = std::make_unique<Engine>(std::move(options));
        RegisterGameComponents(engine_->components());
    }

    std::unique_ptr<Engine> engine_;
};

}  // namespace longshot::testing
