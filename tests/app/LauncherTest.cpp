/*
 * Runs the launcher inside the test process: LaunchWith hands Launch an argument list and a string
 * as standard input, and returns the exit status with both output streams captured. The plain
 * Launcher tests that name no data folder share one, so what a run saves there is still there for
 * the next. The LauncherFolders tests work in a tree of their own, emptied before and after. The
 * statuses seen are 0 for a good run, 1 for a failed command, content check or window, 2 for a bad
 * argument or script, and kContentError when content stops the start.
 */
#include "app/Launcher.h"

#include "platform/resources/ResourceLoader.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/resources/ResourceLoader.h"

namespace longshot {
namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs that name no data folder save under the test's temp folder, never at home.
Outcome LaunchWith(std::vector<const char*> args, const std::string& input = {}) {
    // Static, so the pointer put in args below stays good for the whole run. TempDir ends in a
    // separator, so the name can simply be appended.
    static const std::string defaultData = ::testing::TempDir() + "launcher-data";
    // Comparing with a string_view makes find compare characters; two const char* would be
    // compared by address.
    const bool namesData =
        std::find(args.begin(), args.end(), std::string_view("--data-dir")) != args.end();
    if (!namesData) {
        args.insert(args.end(), {"--data-dir", defaultData.c_str()});
    }
    // The program name takes slot 0, as in main, so real arguments start at 1. LaunchWith({}) thus
    // passes three: longshot, --data-dir and the folder.
    args.insert(args.begin(), "longshot");
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = Launch(static_cast<int>(args.size()), args.data(), in, out, err);
    return {status, out.str(), err.str()};
}

TEST(Launcher, WithoutADisplaySaysHowToPlayHeadlessOnOneLine) {
    // A video driver no machine has stands for a machine without a display.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    // Copied before setenv, which may invalidate the pointer getenv gave. The optional also tells
    // a variable that was unset from one set to nothing.
    const std::optional<std::string> before =
        chosen != nullptr ? std::optional<std::string>(chosen) : std::nullopt;
    setenv("SDL_VIDEODRIVER", "nowhere", 1);
    const Outcome outcome = LaunchWith({});
    // Put back before the first expectation, so that later tests in this process see the
    // environment they would have had.
    if (before) {
        setenv("SDL_VIDEODRIVER", before->c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("window could not open"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("--headless"), std::string::npos);
    // The first newline is also the last character, so the message is exactly one line. On empty
    // text both sides would be npos and agree, which is why the searches above have to find
    // something first.
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1);
}

TEST(Launcher, BadStepStopsBeforeRunning) {
    const Outcome outcome = LaunchWith({"--headless", "--step", "2"}, "scene\n");
    EXPECT_EQ(outcome.status, 2);
    // The input asks for the scene, so an empty output shows that no command ran before the step
    // of 2 was refused.
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("--step"), std::string::npos);
}

TEST(Launcher, AScriptThatCannotBeReadStopsWithStatusTwoAndSaysWhy) {
    const std::string folder = testing::TempDir();
    const struct {
        std::string path;
        std::string why;
    } cases[] = {
        {"no/such/file.script", "\"no/such/file.script\": there is no such file"},
        {folder, "\"" + folder + "\": it is a folder, not a file"},
    };
    // Standard error is compared whole, so a second message or a missing newline fails too. The
    // path must come back in quotes just as it was given, including the separator that ends the
    // temp folder.
    for (const auto& c : cases) {
        const Outcome outcome = LaunchWith({"--headless", "--script", c.path.c_str()});
        EXPECT_EQ(outcome.status, 2) << c.path;
        EXPECT_EQ(outcome.out, "") << c.path;
        EXPECT_EQ(outcome.err, "longshot: cannot read the script " + c.why + "\n") << c.path;
    }
}

// A socket cannot be opened as a file, not even by root: the system's own reason shows.
TEST(Launcher, AScriptThatIsNoFileGivesTheSystemsReason) {
    const std::string path = testing::TempDir() + "launcher_socket.script";
    // bind refuses a path that already exists, so a socket file left by an earlier run has to go
    // first.
    std::filesystem::remove(path);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a short fixed array. Strictly less leaves one byte for the closing zero, which
    // copy does not write but the zeroed address already holds.
    ASSERT_LT(path.size(), sizeof(address.sun_path));
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    // bind has created the socket's file, so the path exists and is no folder; only opening it
    // fails.
    const Outcome outcome = LaunchWith({"--headless", "--script", path.c_str()});
    ::close(socket);
    // Closing a bound socket leaves its file in place, so it is removed separately.
    std::filesystem::remove(path);
    EXPECT_EQ(outcome.status, 2);
    // Opening a socket's file gives ENXIO. Its text is looked up here because the wording differs
    // between systems.
    EXPECT_EQ(outcome.err, "longshot: cannot read the script \"" + path +
                               "\": " + std::generic_category().message(ENXIO) + "\n");
}

TEST(Launcher, AScriptWithoutReadPermissionSaysSo) {
    const std::filesystem::path path = testing::TempDir() + "launcher_locked.script";
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // permissions go.
    std::ofstream(path) << "scene\n";
    std::filesystem::permissions(path, std::filesystem::perms::none);
    // Root passes over permission bits, so the test tries the file itself instead of asking who
    // the user is.
    if (std::ifstream(path).is_open()) {
        std::filesystem::remove(path);
        GTEST_SKIP() << "this user reads files without read permission";
    }
    const Outcome outcome = LaunchWith({"--headless", "--script", path.c_str()});
    // Deleting needs write permission on the folder, not on the file, so this works while the file
    // is still locked.
    std::filesystem::remove(path);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("Permission denied"), std::string::npos) << outcome.err;
}

TEST(Launcher, SaysOnStandardErrorOnlyThatTheGameIsReady) {
    const Outcome outcome = LaunchWith({"--headless"}, "scene\n");
    EXPECT_EQ(outcome.out, "Splash\n");
    // Only the end is compared, since other messages may come before the banner. Standard output
    // must hold the answer to the command and nothing else.
    EXPECT_TRUE(outcome.err.ends_with(kReadyBanner)) << outcome.err;
    EXPECT_NE(kReadyBanner.find("help"), std::string_view::npos);
}

TEST(Launcher, TheWeaponProgressLineShowsOnlyWhenVerbose) {
    // The progress is written as soon as the manager host starts, on the first frame.
    const std::string input = "frames 1\nlog\n";
    const std::string progress = "{\"Weapons\":[{";
    const Outcome quiet = LaunchWith({"--headless"}, input);
    EXPECT_EQ(quiet.err.find(progress), std::string::npos) << quiet.err;
    // The log command answers on standard output. Without --verbose the line is missing there too,
    // so it is kept out of the log itself and not just off standard error.
    EXPECT_EQ(quiet.out.find("Weapons"), std::string::npos) << quiet.out;

    const Outcome verbose = LaunchWith({"--headless", "--verbose"}, input);
    EXPECT_NE(verbose.err.find("debug: " + progress), std::string::npos) << verbose.err;
    EXPECT_NE(verbose.out.find("Weapons"), std::string::npos) << verbose.out;
}

TEST(Launcher, ReadsStandardInputAndBootsIntoTheSplash) {
    // Four lines go in and two answers come out: the blank line and the # line give no output and
    // do not count as failures.
    const Outcome outcome = LaunchWith({"--headless"}, "scene\n\n# note\nfind TitleText\n");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "Splash\nactive\n");
}

TEST(Launcher, AFailedCommandGivesStatusOneAndTheRunGoesOn) {
    const Outcome outcome = LaunchWith({"--headless", "--echo"}, "fly\nscene\n");
    // The failure sticks: the scene command after it succeeds, yet the status stays 1. With --echo
    // each command is printed behind "> " ahead of its answer.
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "> fly\nerror: unknown command \"fly\"\n> scene\nSplash\n");
}

TEST(Launcher, ReadsTheScriptInsteadOfStandardInput) {
    const std::string path = testing::TempDir() + "launcher_test.script";
    std::ofstream(path) << "tick 1\n";
    // At 0.25 s a frame, one second of tick is 1 / 0.25 = 4 frames. Had "bogus" been read from
    // standard input, it would have added an error line and made the status 1.
    const Outcome outcome =
        LaunchWith({"--headless", "--step", "0.25", "--script", path.c_str()}, "bogus\n");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "ok 4 frames\n");
}

TEST(Launcher, EchoesTheEngineLogToStandardErrorOnly) {
    // With --verbose the manager host logs the saved weapon progress as it starts.
    const Outcome outcome = LaunchWith({"--headless", "--verbose"}, "frames 1\n");
    EXPECT_EQ(outcome.status, 0);
    // The exact match proves that no log line slips in among the answers, where a program reading
    // them would trip over it.
    EXPECT_EQ(outcome.out, "ok 1 frame\n");
    EXPECT_NE(outcome.err.find("debug: "), std::string::npos) << outcome.err;
}

}  // namespace
}  // namespace longshot

namespace longshot {
namespace {

class LauncherFolders : public ::testing::Test {
  protected:
    // The test's name is part of the path, so tests of this fixture do not meet in one folder even
    // when run side by side. The test info is already set while the fixture is being built.
    std::filesystem::path root =
        std::filesystem::path(::testing::TempDir()) /
        ("launcher-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    void SetUp() override {
        // A run that was killed never reached TearDown, so its leftovers are cleared here as well.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "empty-resources");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Replaces the first `from` in the file, which must hold it.
    static void Spoil(const std::filesystem::path& file, std::string_view from,
                      std::string_view to) {
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto at = text.find(from);
        // A failed ASSERT returns from Spoil alone: the file stays as it was and the calling test
        // goes on.
        ASSERT_NE(at, std::string::npos) << file;
        text.replace(at, from.size(), to);
        std::ofstream(file, std::ios::trunc) << text;
    }
};

TEST_F(LauncherFolders, MissingOrBrokenCataloguesStopTheStartAndAreNamed) {
    // The value missing after "Name" is on the second line of this text, which is the line both
    // messages below must give. No other file is written, so the other catalogues are missing.
    std::ofstream(root / "empty-resources" / "weapons.json")
        << "{\"Weapons\": [\n  {\"Name\": }\n]}";
    const std::string data = (root / "data").string();
    const std::string resources = (root / "empty-resources").string();
    const Outcome outcome = LaunchWith(
        {"--headless", "--data-dir", data.c_str(), "--resources", resources.c_str()}, "scene\n");
    EXPECT_EQ(outcome.status, kContentError);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("cannot start: weapons: not valid JSON: line 2"), std::string::npos)
        << outcome.err;
    EXPECT_NE(outcome.err.find("cannot start: levels-en: missing"), std::string::npos);
    EXPECT_NE(outcome.err.find("cannot start: languages: missing"), std::string::npos);

    // The same faults give status 1 here and go to standard output, as they are the result asked
    // for. A start that fails reports them on standard error.
    const Outcome check = LaunchWith({"--check-content", "--resources", resources.c_str()});
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.out.find("weapons: not valid JSON: line 2"), std::string::npos) << check.out;
    // The ads settings, ad unit ids, store page and reward schedule are not needed to start,
    // but the full check wants them.
    EXPECT_NE(check.out.find("ads: missing"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("ad_units: missing"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("store: missing"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("daily_rewards: missing"), std::string::npos) << check.out;
    // The broken weapons file, the missing levels-en and languages, and the four files just above
    // add up to 7.
    EXPECT_NE(check.out.find("7 problems"), std::string::npos) << check.out;
}

// The reader once stopped at a NUL byte, so a catalogue with a NUL and garbage appended passed.
TEST_F(LauncherFolders, ACatalogueWithANulByteAppendedFailsTheCheckAtThatByte) {
    using namespace std::string_literals;
    const auto resources = root / "resources";
    // The test changes a copy, so the packaged resources stay whole for the other tests.
    std::filesystem::copy(ResourceLoader::DefaultRoot(), resources,
                          std::filesystem::copy_options::recursive);
    std::ifstream packaged(resources / "weapons.json", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(packaged), {}};
    packaged.close();
    // With a newline at the end, the appended NUL opens a new line, which is what makes column 1
    // right below.
    ASSERT_TRUE(text.ends_with('\n'));
    // The s suffix keeps the full length. As a plain C string this text would end at its first
    // byte and nothing would be appended.
    std::ofstream(resources / "weapons.json", std::ios::binary | std::ios::app)
        << "\0{\"Weapons\": []}garbage"s;
    const std::string nulLine = std::to_string(std::count(text.begin(), text.end(), '\n') + 1);

    const std::string folder = resources.string();
    const Outcome check = LaunchWith({"--check-content", "--resources", folder.c_str()});
    EXPECT_EQ(check.status, 1) << check.out;
    EXPECT_NE(check.out.find("weapons: not valid JSON: line " + nulLine +
                             ", column 1: unexpected NUL byte"),
              std::string::npos)
        << check.out;
}

TEST_F(LauncherFolders, TheCheckReportsEachProblemOnceAndNamesBothCatalogues) {
    const std::filesystem::path resources = root / "resources";
    std::filesystem::copy(ResourceLoader::DefaultRoot(), resources,
                          std::filesystem::copy_options::recursive);
    // A stray comma the manager host's template would stumble on again.
    Spoil(resources / "weapons.json", "}\n  ]\n}", "},\n  ]\n}");
    // Only the first match changes, and it has to lie in the first mission of the first group and
    // city for the message below to name index 0 three times.
    Spoil(resources / "levels-de.json", "\"Health\": \"45\"", "\"Health\": \"46\"");
    const std::string folder = resources.string();
    const Outcome check = LaunchWith({"--check-content", "--resources", folder.c_str()});
    EXPECT_EQ(check.status, 1);
    std::vector<std::string> lines;
    std::istringstream out(check.out);
    for (std::string line; std::getline(out, line);) {
        lines.push_back(line);
    }
    // Two problems and the total make three lines. A problem reported twice would make a fourth.
    ASSERT_EQ(lines.size(), 3u) << check.out;
    EXPECT_TRUE(lines[0].starts_with("weapons: not valid JSON")) << lines[0];
    EXPECT_EQ(lines[1],
              "levels-de: Cities[0].MissionGroups[0].Missions[0]: \"Health\" is 45 in levels-en, "
              "46 in levels-de");
    EXPECT_EQ(lines[2], "2 problems");
}

TEST(Launcher, PackagedContentPassesTheCheck) {
    const Outcome check = LaunchWith({"--check-content"});
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(check.out, "content ok\n");
}

TEST_F(LauncherFolders, ACorruptedSaveIsMovedAsideAndTheGameStarts) {
    std::ofstream(root / "data" / "profile-default.db") << "this is not a save file";
    const std::string data = (root / "data").string();
    const Outcome outcome = LaunchWith({"--headless", "--data-dir", data.c_str()},
                                       "frames 1\nget MainParent CoinManager Coin\n");
    EXPECT_EQ(outcome.status, 0);
    // The coins read 0, as in a new profile, so nothing of the damaged file is used.
    EXPECT_EQ(outcome.out, "ok 1 frame\n0\n");
    bool movedAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(root / "data")) {
        // Only the start of the name is compared because more text follows the last dash.
        movedAside |= entry.path().filename().string().starts_with("profile-default.db.corrupt-");
    }
    EXPECT_TRUE(movedAside);
}

TEST_F(LauncherFolders, SavedCoinsShowWhenTheSaveCannotBeWritten) {
    const std::string data = (root / "data").string();
    // Each call is a complete launch on the same folder, so a later one sees only what an earlier
    // one got onto disk.
    const auto run = [&](const std::string& input) {
        return LaunchWith({"--headless", "--data-dir", data.c_str()}, input);
    };
    ASSERT_EQ(run("prefs set UserCoin int 250\n").out, "250\n");
    // A folder with the name of the store's -wal file blocks writing. Unlike removed permissions,
    // this also stops root.
    const std::filesystem::path walFolder = root / "data" / "profile-default.db-wal";
    std::filesystem::create_directory(walFolder);

    const Outcome blocked =
        run("frames 1\nget MainParent CoinManager Coin\nprefs set UserCoin int 300\n"
            "prefs set Name text ann\nprefs get UserCoin\n");
    EXPECT_EQ(blocked.status, 0);
    // The first 250 comes from disk, which can still be read. The 300 and the name are held in
    // memory and answer normally for the rest of this run.
    EXPECT_EQ(blocked.out, "ok 1 frame\n250\n300\nann\n300\n");
    const auto said = blocked.err.find("read-only");
    ASSERT_NE(said, std::string::npos) << blocked.err;
    // Two writes were tried, but the warning may appear only once.
    EXPECT_EQ(blocked.err.find("read-only", said + 1), std::string::npos) << blocked.err;

    std::filesystem::remove(walFolder);
    // With the folder gone the store opens normally and shows what was really saved: the old 250,
    // and no name.
    EXPECT_EQ(run("prefs get UserCoin\nprefs get Name\n").out, "250\n(missing)\n");
}

TEST_F(LauncherFolders, WhatTheStoreSaysWhileOpeningReachesStandardError) {
    struct Case {
        const char* name;
        // Sets up the fault under root and returns the data folder to launch with. In the second
        // case that folder lies below a plain file, so it can never be created.
        std::function<std::filesystem::path(const std::filesystem::path& root)> prepare;
        const char* said;
    };
    const std::vector<Case> cases = {
        {"a corrupt store file",
         [](const std::filesystem::path& root) {
             std::ofstream(root / "data" / "profile-default.db") << "this is not a save file";
             return root / "data";
         },
         "could not be read as a prefs store"},
        {"a file where the data folder should be",
         [](const std::filesystem::path& root) {
             std::ofstream(root / "blocker") << "not a folder";
             return root / "blocker" / "data";
         },
         "stay in memory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one root, so each must start without the previous one's files.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        const std::string data = c.prepare(root).string();
        const Outcome outcome =
            LaunchWith({"--headless", "--data-dir", data.c_str()}, "prefs get Coin\n");
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out, "(missing)\n");
        EXPECT_NE(outcome.err.find(c.said), std::string::npos) << outcome.err;
    }
}

}  // namespace
}  // namespace longshot
