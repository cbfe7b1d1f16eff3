/*
 * Checks how program arguments turn into settings, and how help and bad input stop the program
 * instead. ParseArgs supplies the program name, so tests list only the options. A parse ends
 * either with settings to run on or with an exit status, a message and a flag telling whether that
 * message is an error; tests therefore look at shouldRun before anything else.
 */
#include "app/CommandLine.h"

#include "app/CommandTable.h"
#include "app/HeadlessDriver.h"
#include "platform/save/PrefsStore.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace longshot {
namespace {

CommandLine ParseArgs(std::vector<const char*> args) {
    // As in main, element 0 is the program's name and not an option. The list is taken by value,
    // so the insertion leaves the caller's arguments, such as a test parameter, unchanged.
    args.insert(args.begin(), "longshot");
    return CommandLine::Parse(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, DefaultsWithoutOptions) {
    const CommandLine parsed = ParseArgs({});
    ASSERT_TRUE(parsed.shouldRun());
    EXPECT_FALSE(parsed.settings().headless);
    EXPECT_EQ(parsed.settings().scriptPath, "");
    EXPECT_EQ(parsed.settings().seed, 1u);
    EXPECT_DOUBLE_EQ(parsed.settings().step, 1.0 / 60.0);
    EXPECT_FALSE(parsed.settings().echoCommands);
    // The expected directory is asked from PrefsStore and not spelled out, so the check holds
    // whatever path that function gives on the machine.
    EXPECT_EQ(parsed.settings().dataDir, PrefsStore::DefaultDataDir());
}

TEST(CommandLine, ReadsEveryOption) {
    const CommandLine parsed =
        ParseArgs({"--headless", "--script", "run.script", "--seed", "42", "--step", "0.5",
                   "--echo", "--data-dir", "saves", "--resources", "mods/res"});
    ASSERT_TRUE(parsed.shouldRun());
    EXPECT_TRUE(parsed.settings().headless);
    EXPECT_EQ(parsed.settings().scriptPath, "run.script");
    EXPECT_EQ(parsed.settings().seed, 42u);
    EXPECT_DOUBLE_EQ(parsed.settings().step, 0.5);
    EXPECT_TRUE(parsed.settings().echoCommands);
    EXPECT_EQ(parsed.settings().dataDir, "saves");
    EXPECT_EQ(parsed.settings().resources, "mods/res");
}

TEST(CommandLine, ReadsTheWindowsOptions) {
    // A run without --headless is a windowed one, and these are its default sizes.
    const CommandLine windowed = ParseArgs({});
    ASSERT_TRUE(windowed.shouldRun());
    EXPECT_FALSE(windowed.settings().headless);
    EXPECT_FALSE(windowed.settings().fullscreen);
    EXPECT_EQ(windowed.settings().windowWidth, 1280);
    EXPECT_EQ(windowed.settings().windowHeight, 720);
    const CommandLine sized = ParseArgs({"--width", "800", "--height", "600", "--fullscreen"});
    ASSERT_TRUE(sized.shouldRun());
    EXPECT_TRUE(sized.settings().fullscreen);
    EXPECT_EQ(sized.settings().windowWidth, 800);
    EXPECT_EQ(sized.settings().windowHeight, 600);
}

TEST(CommandLine, AcceptsTheWholeSeedRangeAndAStepOfOneSecond) {
    // The seed is the largest unsigned 64-bit value, which a signed type or a double could not
    // carry exactly. One more is refused in the table of bad arguments.
    const CommandLine parsed =
        ParseArgs({"--seed", "18446744073709551615", "--step", "1", "--headless"});
    ASSERT_TRUE(parsed.shouldRun());
    EXPECT_EQ(parsed.settings().seed, 18446744073709551615u);
    // One second is itself allowed as the upper bound; 1.5 is refused further down.
    EXPECT_DOUBLE_EQ(parsed.settings().step, 1.0);
}

TEST(CommandLine, VerboseShowsDebugLines) {
    EXPECT_FALSE(ParseArgs({"--headless"}).settings().verbose);
    EXPECT_TRUE(ParseArgs({"--headless", "--verbose"}).settings().verbose);
}

// Help stops the run just as a refusal does, and differs by its status of 0 and by its message not
// being an error.
TEST(CommandLine, HelpStopsWithStatusZero) {
    const CommandLine parsed = ParseArgs({"--help"});
    EXPECT_FALSE(parsed.shouldRun());
    EXPECT_EQ(parsed.exitStatus(), 0);
    EXPECT_FALSE(parsed.messageIsError());
    EXPECT_NE(parsed.message().find("--headless"), std::string::npos);
}

TEST(CommandLine, HelpNamesWhatEachOptionTakesAndEveryDriverCommand) {
    const std::string help = ParseArgs({"--help"}).message();
    // Each option must be listed with a word for the value it takes, not just by its name.
    for (const char* shown : {"--script FILE", "--seed N", "--step SECONDS", "--data-dir DIR",
                              "--resources DIR", "--verbose", "docs/driver.md"}) {
        EXPECT_NE(help.find(shown), std::string::npos) << shown << " in\n" << help;
    }
    // CLI11's fallback name for a value, followed by the description's padding.
    EXPECT_EQ(help.find(" TEXT  "), std::string::npos) << help;
    // The table is filled by the driver's own registration, so a newly added command is checked
    // against the help text without a change to this test.
    CommandTable table;
    HeadlessDriver::RegisterCommands(table);
    // An empty table would let the loop below pass without checking anything.
    ASSERT_FALSE(table.Names().empty());
    for (const std::string_view name : table.Names()) {
        const CommandEntry& entry = *table.Find(name);
        // The leading line break and two spaces, with the line break added in the search, make the
        // usage fill a whole line. A command "say" taking "WORD" must stand alone as "  say WORD",
        // so a mere mention in running text does not count.
        std::string usage = "\n  " + std::string(name);
        if (!entry.arguments.empty()) {
            usage += " " + std::string(entry.arguments);
        }
        EXPECT_NE(help.find(usage + "\n"), std::string::npos) << name << " in\n" << help;
    }
}

// Arguments that must be refused, with a fragment that the message must contain, not its full
// text.
struct BadArgsCase {
    std::vector<const char*> args;
    const char* mentions;
};

// GoogleTest calls this to show the parameter, so a failing case is named by its arguments and not
// by raw bytes.
void PrintTo(const BadArgsCase& bad, std::ostream* out) {
    for (const char* arg : bad.args) {
        *out << arg << ' ';
    }
}

class CommandLineRefuses : public testing::TestWithParam<BadArgsCase> {};

TEST_P(CommandLineRefuses, StopsWithStatusTwoAndSaysWhy) {
    const CommandLine parsed = ParseArgs(GetParam().args);
    EXPECT_FALSE(parsed.shouldRun());
    EXPECT_EQ(parsed.exitStatus(), 2);
    EXPECT_TRUE(parsed.messageIsError());
    EXPECT_NE(parsed.message().find(GetParam().mentions), std::string::npos) << parsed.message();
    // One prefix and one hint, whoever found the fault: the option parser or a later check.
    EXPECT_TRUE(parsed.message().starts_with("longshot: ")) << parsed.message();
    EXPECT_TRUE(parsed.message().ends_with("\nRun with --help for more information.\n"))
        << parsed.message();
}

// A step must be above 0 and at most 1, so 0, -0.1 and 1.5 fail, and so does "nan", which parses
// as a number but lies in no range. The long seed is one above the 64-bit maximum. An option given
// without its value is refused under its own name, and --first-fill is reported by its dotted key.
INSTANTIATE_TEST_SUITE_P(
    Args, CommandLineRefuses,
    testing::Values(
        BadArgsCase{{"--step", "0"}, "--step"}, BadArgsCase{{"--step", "-0.1"}, "--step"},
        BadArgsCase{{"--step", "1.5"}, "--step"}, BadArgsCase{{"--step", "nan"}, "--step"},
        BadArgsCase{{"--step", "fast"}, "--step"}, BadArgsCase{{"--step"}, "--step"},
        BadArgsCase{{"--seed", "-1"}, "seed"}, BadArgsCase{{"--seed", "1.5"}, "seed"},
        BadArgsCase{{"--seed", "18446744073709551616"}, "seed"},
        BadArgsCase{{"--seed", "lucky"}, "seed"}, BadArgsCase{{"--windowed"}, "--windowed"},
        BadArgsCase{{"stray"}, "stray"},
        BadArgsCase{{"--now", "tomorrow"}, "--now: must be a local date-time"},
        BadArgsCase{{"--ads", "first.fill"}, "--ads: must be KEY=VALUE"},
        BadArgsCase{{"--first-fill", "7"}, "first.fill"}, BadArgsCase{{"--data-dir"}, "--data-dir"},
        BadArgsCase{{"--width", "0"}, "--width"}, BadArgsCase{{"--height", "wide"}, "--height"},
        BadArgsCase{{"--width", "99999"}, "--width"}));

// Autoplay needs --headless, a count of at least 1 and no script beside it.
TEST(CommandLine, AutoplayTakesAMissionCountAndPlaysHeadlessWithoutAScript) {
    const CommandLine parsed = ParseArgs({"--headless", "--autoplay", "3", "--seed", "7"});
    ASSERT_TRUE(parsed.shouldRun());
    EXPECT_EQ(parsed.settings().autoplay, 3);
    // Zero in the settings means that no autoplay was asked for, which is why 0 cannot be given as
    // a count.
    EXPECT_EQ(ParseArgs({"--headless"}).settings().autoplay, 0);

    // Each row breaks one rule: no --headless, a script as well, a count of zero, and a count that
    // is not a number.
    const std::vector<const char*> refused[] = {
        {"--autoplay", "2"},
        {"--headless", "--autoplay", "2", "--script", "run.script"},
        {"--headless", "--autoplay", "0"},
        {"--headless", "--autoplay", "lots"},
    };
    for (const auto& args : refused) {
        // The last argument differs from row to row, so it is enough to tell which one failed.
        SCOPED_TRACE(std::string(args[args.size() - 1]));
        const CommandLine stopped = ParseArgs(args);
        EXPECT_FALSE(stopped.shouldRun());
        EXPECT_EQ(stopped.exitStatus(), CommandLine::kUsageError);
        EXPECT_NE(stopped.message().find("--autoplay"), std::string::npos) << stopped.message();
    }
}

}  // namespace
}  // namespace longshot
