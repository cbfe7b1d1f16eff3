#pragma once

#include <string>

#include "mission/MissionFixture.h"

namespace longshot {

class CoinManager;
class GamePlay;
class Text;

namespace testing {

// The mission fixture with the mission controller's world made in code: a catalogue of city 2
// whose group 0 has missions 0 and 1 (goal, description, messages, first reward 300, replay
// reward 120) in English and German, a language manager on the host, and mission 2/0/0
// active. MakeGamePlay builds the controller with its windows and texts and a layout for both
// missions (and one more group); the popups are the packaged ones.
class GamePlayFixture : public MissionFixture {
  protected:
    static constexpr int kFirstReward = 300;
    static constexpr int kReplayReward = 120;

    GamePlayFixture();

    // `layouts` false leaves the table empty.
    GamePlay& MakeGamePlay(bool layouts = true);
    GameObject& Named(const std::string& name);
    Text& Label(const std::string& name);
    // An object with a Text of its own, under `parent` when given.
    GameObject& MakeLabel(const std::string& name, const std::string& text = "");
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kStep + 0.5)); }
    bool EventLogged(const std::string& name) const { return Logged("Logging an Event: " + name); }
    CoinManager& coins();
    // The live popups of that name.
    std::size_t Popups(const std::string& name);
};

}  // namespace testing
}  // namespace longshot
