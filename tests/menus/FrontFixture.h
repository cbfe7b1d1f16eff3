#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/HeadlessDriver.h"
#include "support/TempDir.h"

namespace longshot {

class Engine;
class RecordedLinks;
class RecordedShares;

namespace testing {

// A headless run of the whole game with its profile in a temporary folder and frames of
// 0.1 s, booted into the splash, ads set up as the test says. The loading screen's picture
// choice starts afresh, as at app start.
class FrontFixture : public ::testing::Test {
  protected:
    using AdOverrides = std::vector<std::pair<std::string, std::string>>;

    void Launch(AdOverrides ads = {});
    // Launches, then lets the splash give way to the main menu.
    void LaunchToMainMenu(AdOverrides ads = {});
    // Ends the run the way the front ends do: the driver, and with it the engine, goes.
    void EndRun() { driver_.reset(); }

    std::string Answer(std::string_view line);
    Engine& engine() { return driver_->engine(); }
    HeadlessDriver& driver() { return *driver_; }
    bool quitRequested() const { return driver_->quitRequested(); }
    bool Logged(std::string_view fragment) const;
    bool EventLogged(std::string_view name) const;
    RecordedLinks& links();
    RecordedShares& shares();
    const TempDir& dataDir() const { return dataDir_; }

  private:
    TempDir dataDir_;
    std::unique_ptr<HeadlessDriver> driver_;
};

}  // namespace testing
}  // namespace longshot
