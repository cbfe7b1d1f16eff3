/*
 * Plays a number of missions in a row through the game's own managers and reports each on the
 * output stream. Play waits for the managers once, then calls PlayOne per try, which picks a
 * mission, shops, spends energy, loads the scene and leaves the shooting to BotMission. The
 * managers are looked up again at each use and hold all the progress, so the bot itself carries
 * nothing from one mission to the next.
 */
#include "app/AutoplayBot.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>

#include "app/BotMission.h"
#include "app/DriverContext.h"
#include "app/DriverWallClock.h"
#include "app/UpgradeShopper.h"
#include "content/City.h"
#include "content/LevelsManager.h"
#include "content/Mission.h"
#include "content/MissionGroup.h"
#include "content/WeaponsManager.h"
#include "economy/CoinManager.h"
#include "economy/DiamondManager.h"
#include "economy/EnergyManager.h"
#include "mission/MissionScenes.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"

namespace longshot {
namespace {

// The manager host comes with the first scene's first frames.
constexpr double kLongestStart = 10;
// A refill never takes more than a few tries of moving the clock on.
constexpr int kRefillTries = 3;
// After a result the panels come up; a player reads them for a moment before leaving.
constexpr double kResultPause = 0.5;

// Gives null while the tagged host or the component is missing. Callers that dereference the
// result rely on WaitForManagers having succeeded.
template <typename T>
T* Manager(const Engine& engine) {
    GameObject* host = engine.FindWithTag("MainScripts");
    return host != nullptr ? host->GetComponent<T>() : nullptr;
}

// The first mission not completed, in catalogue order of cities, groups and missions; the
// manager's own first-incomplete rules look at the catalogue's group flags, which play never
// changes, so a player moves on through the mission screen's choice instead.
std::optional<std::array<int, 3>> FirstIncomplete(const LevelsManager& levels) {
    for (const City& city : levels.Cities()) {
        for (const MissionGroup& group : city.MissionGroups) {
            for (const Mission& mission : group.Missions) {
                if (!mission.Completed) {
                    return std::array<int, 3>{city.Id, group.Id, mission.Id};
                }
            }
        }
    }
    return std::nullopt;
}

// City, group and mission ids of the active mission, such as 1/2/3.
std::string MissionName(const LevelsManager& levels) {
    return std::to_string(levels.ActiveCity().Id) + "/" +
           std::to_string(levels.ActiveMissionGroup().Id) + "/" +
           std::to_string(levels.ActiveMission().Id);
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1fs", seconds);
    return text;
}

}  // namespace

// Checks before each frame, so managers already up cost no frame. If the wait cannot be expressed
// in frames the count is 0 and the answer is false at once.
bool AutoplayBot::WaitForManagers() {
    const auto frames = context_.FramesFor(kLongestStart).value_or(0);
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        if (LevelsManager::Instance() != nullptr && WeaponsManager::Instance() != nullptr &&
            Manager<EnergyManager>(context_.engine()) != nullptr &&
            Manager<CoinManager>(context_.engine()) != nullptr) {
            return true;
        }
        context_.RunFrame();
    }
    return false;
}

void AutoplayBot::Shop() {
    const Engine& engine = context_.engine();
    // Coins are passed by reference, as the start-up wait guarantees that manager; diamonds go as
    // a pointer because the wait does not cover them.
    UpgradeShopper shopper(*WeaponsManager::Instance(), *Manager<CoinManager>(engine),
                           Manager<DiamondManager>(engine));
    for (const std::string& bought : shopper.Shop()) {
        out_ << "bought " << bought << std::endl;
    }
}

void AutoplayBot::WaitForRefill(EnergyManager& energy) {
    // Null when the engine runs on another kind of wall clock; time is then not moved, and the
    // loop only repeats the energy check.
    auto* clock = dynamic_cast<DriverWallClock*>(&context_.engine().wallClock());
    for (int attempt = 0; attempt < kRefillTries && energy.Energy() <= 0; ++attempt) {
        // A countdown already at zero or below is settled first, so the wait read next comes from
        // the updated state. With 299 seconds remaining the wait is 300.
        if (energy.RemainingTime() <= 0) {
            energy.CheckEnergyAddByTime();
        }
        // One second more, so the refill is due rather than a rounding away.
        const int wait = energy.RemainingTime() + 1;
        if (clock != nullptr) {
            clock->Move(std::chrono::seconds(wait));
        }
        energy.CheckEnergyAddByTime();
        out_ << "no energy: the clock moved on " << wait << " s to the next refill, energy "
             << energy.Energy() << std::endl;
    }
}

bool AutoplayBot::SpendEnergy() {
    EnergyManager* energy = Manager<EnergyManager>(context_.engine());
    if (energy->Energy() <= 0) {
        WaitForRefill(*energy);
    }
    // Asked again because the refill gives up after its tries and may leave the energy at zero.
    if (energy->Energy() <= 0) {
        out_ << "no energy, and none came back" << std::endl;
        return false;
    }
    energy->PlayGame();
    return true;
}

// False means the run cannot go on, either because nothing is left to play or because a step
// failed; a lost mission still returns true.
bool AutoplayBot::PlayOne() {
    LevelsManager& levels = *LevelsManager::Instance();
    const auto next = FirstIncomplete(levels);
    if (!next) {
        out_ << "every mission is completed" << std::endl;
        return false;
    }
    if (Status chosen = levels.SelectMissionWithIds((*next)[0], (*next)[1], (*next)[2]); !chosen) {
        out_ << "mission " << (*next)[0] << "/" << (*next)[1] << "/" << (*next)[2] << ": "
             << chosen.why() << std::endl;
        return false;
    }
    // Taken before play, so the result line names the mission chosen here even if the active one
    // changes meanwhile.
    const std::string name = MissionName(levels);
    Shop();
    if (!SpendEnergy()) {
        return false;
    }
    if (!context_.engine().scenes().LoadScene(kMissionScene)) {
        out_ << "mission " << name << ": the mission scene is missing" << std::endl;
        return false;
    }
    // BotMission looks for the mission rig as soon as it starts, so the requested scene gets a
    // frame to come up first.
    context_.RunFrame();
    const BotMission::Result result = BotMission(context_).Play();
    out_ << "mission " << name << ": "
         << (result.won ? std::string("won") : "failed (" + result.reason + ")") << " shots "
         << result.shots << " game " << Seconds(result.gameSeconds) << std::endl;
    if (const auto frames = context_.FramesFor(kResultPause)) {
        context_.RunFrames(*frames);
    }
    return true;
}

int AutoplayBot::Play(int missions) {
    if (!WaitForManagers()) {
        out_ << "the game's managers never came up" << std::endl;
        return 1;
    }
    // Counts tries: a mission still not completed after a loss is the first incomplete one again,
    // so the next pass repeats it.
    for (int played = 0; played < missions; ++played) {
        if (!PlayOne()) {
            // PlayOne does not say why it stopped, so the catalogue is asked again: with every
            // mission completed the early end counts as success, otherwise as failure.
            return FirstIncomplete(*LevelsManager::Instance()) ? 1 : 0;
        }
    }
    return 0;
}

}  // namespace longshot
