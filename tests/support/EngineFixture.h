#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/time/ManualRealClock.h"

namespace longshot::testing {

// Records hook calls of many components into one shared journal, so tests can check order.
struct Journal {
    std::vector<std::string> entries;
    void Add(const std::string& entry) { entries.push_back(entry); }
};

// A component that writes "<label>.<Hook>" into a journal for every hook.
class Recorder : public Component {
  public:
    static constexpr std::string_view kTypeName = "Recorder";

    Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    void Awake() override { journal_.Add(label_ + ".Awake"); }
    void Start() override { journal_.Add(label_ + ".Start"); }
    void Update() override { journal_.Add(label_ + ".Update"); }
    void OnDestroy() override { journal_.Add(label_ + ".OnDestroy"); }

  private:
    Journal& journal_;
    std::string label_;
};

// An engine on a manual clock, stepped by hand at a fixed step.
class EngineFixture : public ::testing::Test {
  protected:
    static constexpr double kStep = 0.1;

    void Step(int frames = 1, double step = kStep) {
        for (int i = 0; i < frames; ++i) {
            clock().Advance(step);
            engine.Frame();
        }
    }
    ManualRealClock& clock() { return static_cast<ManualRealClock&>(engine.realClock()); }

    // Declared before the engine: components write into it until the engine is gone.
    Journal journal;
    Engine engine;
};

}  // namespace longshot::testing
