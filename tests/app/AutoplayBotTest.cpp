/*
 * Runs the whole launcher in process on string streams and reads back what it prints, to check
 * that autoplay plays missions, saves progress and repeats itself under one seed. Launched builds
 * the arguments and splits the output, and MissionLines picks out the mission reports. Runs share
 * saved progress only when they are given the same data directory.
 */
#include "app/Launcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace longshot {
namespace {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;
using ::testing::SizeIs;

// The lines come from standard output alone; error output is not kept.
struct GameRun {
    int status;
    std::vector<std::string> lines;
};

GameRun Launched(const std::string& dataDir, std::vector<const char*> options,
                 const std::string& input = {}) {
    // The fixed clock keeps runs comparable, since no result can then depend on the time of day at
    // which the tests run.
    std::vector<const char*> args{"longshot",   "--headless",   "--now", "2026-03-14 09:00:00",
                                  "--data-dir", dataDir.c_str()};
    args.insert(args.end(), options.begin(), options.end());
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = Launch(static_cast<int>(args.size()), args.data(), in, out, err);
    GameRun run{status, {}};
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        run.lines.push_back(line);
    }
    return run;
}

std::vector<std::string> MissionLines(const GameRun& run) {
    std::vector<std::string> missions;
    for (const std::string& line : run.lines) {
        if (line.starts_with("mission ")) {
            missions.push_back(line);
        }
    }
    return missions;
}

// MatchesRegex needs the whole line to fit, for example "mission 0/0/1: failed (escaped) shots 3
// game 12.4s", with exactly one decimal in the time.
constexpr const char* kMissionLine =
    "mission [0-9]+/[0-9]+/[0-9]+: (won|failed \\((escaped|citizen|timing)\\)) shots [0-9]+ "
    "game [0-9]+\\.[0-9]s";

TEST(AutoplayBot, PlaysTwoMissionsFromAFreshProfileAndSavesAsItGoes) {
    const testing::TempDir data;
    const GameRun played = Launched(data.path().string(), {"--autoplay", "2"});
    EXPECT_EQ(played.status, 0);
    const std::vector<std::string> missions = MissionLines(played);
    ASSERT_THAT(missions, SizeIs(2)) << ::testing::PrintToString(played.lines);
    EXPECT_THAT(missions[0], MatchesRegex(std::string("mission 0/0/0: .*")));
    for (const std::string& line : missions) {
        EXPECT_THAT(line, MatchesRegex(kMissionLine));
    }
    // Either result of the first mission is accepted; it only decides whether the second is the
    // next mission or the same one again.
    const bool firstWon = missions[0].starts_with("mission 0/0/0: won");
    EXPECT_TRUE(missions[1].starts_with(firstWon ? "mission 0/0/1: " : "mission 0/0/0: "))
        << "a won mission is not played again";
    int wins = 0;
    for (const std::string& line : missions) {
        wins += line.find(": won ") != std::string::npos ? 1 : 0;
    }

    // The next start finds the energy spent and the missions won saved: the first incomplete
    // one comes after them.
    const GameRun after = Launched(data.path().string(), {},
                                   "frames 2\nprefs get UserEnergy\n"
                                   "get MainParent LevelsManager ActiveMission.Id\n");
    // The active Id equals the number of wins: two wins complete 0 and 1, so 2 comes next, while
    // two failures leave it at 0.
    EXPECT_THAT(after.lines, ElementsAre("ok 2 frames", "3", std::to_string(wins)));
}

TEST(AutoplayBot, TheSameSeedPlaysTheSameWay) {
    // Two directories are needed, because a second run on the first one's saves would start from
    // its progress and spent energy.
    const testing::TempDir first;
    const testing::TempDir second;
    const GameRun a = Launched(first.path().string(), {"--autoplay", "1", "--seed", "5"});
    const GameRun b = Launched(second.path().string(), {"--autoplay", "1", "--seed", "5"});
    EXPECT_EQ(a.lines, b.lines);
}

}  // namespace
}  // namespace longshot
