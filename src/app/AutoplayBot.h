#pragma once

#include <iosfwd>
#include <string>

namespace longshot {

class DriverContext;
class EnergyManager;

// Plays missions as a player would, from the first incomplete one in catalogue order: before
// each it buys what its balance affords (UpgradeShopper), spends a point of energy as the
// mission screen does (waiting for a refill when there is none, the wall clock moved on to it),
// then loads the mission, presses start after the briefing and plays it (BotMission). Progress
// is saved by the game itself, as in play. One line per mission on the output.
class AutoplayBot {
  public:
    AutoplayBot(DriverContext& context, std::ostream& out) : context_(context), out_(out) {}

    // Plays `missions` missions (tries, not wins). Returns the exit status: 0 when every
    // mission was played to a result, 1 when the game could not be played on.
    int Play(int missions);

  private:
    bool WaitForManagers();
    void Shop();
    bool SpendEnergy();
    void WaitForRefill(EnergyManager& energy);
    bool PlayOne();

    DriverContext& context_;
    std::ostream& out_;
};

}  // namespace longshot
