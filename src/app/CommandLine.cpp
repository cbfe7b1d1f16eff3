/*
 * Turns the program's arguments into a CommandLine that either carries settings to run with or a
 * message and exit status to stop with. Parse declares the options, lets CLI11 fill the settings
 * and a few local strings, then checks and converts what CLI11 cannot judge alone. Errors leave
 * through Refuse, which adds the prefix and the help hint and hands over to Stop; help goes to
 * Stop directly with status 0. The first problem found ends the parse, so one run reports one
 * error.
 */
#include "app/CommandLine.h"

#include "app/CommandTable.h"
#include "app/HeadlessDriver.h"
#include "economy/LocalTimeText.h"
#include "platform/save/PrefsStore.h"
#include "platform/services/AdSettings.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

namespace longshot {
namespace {

// The --step bound: a frame longer than a second would make every wait coarse.
constexpr double kLongestStep = 1.0;

// CLI11 would wrap negative and oversized seeds around; every seed must be spelled exactly.
std::string CheckSeed(const std::string& text) {
    // CLI11 takes an empty string from a check as a pass and other text as the complaint.
    std::uint64_t seed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), seed);
    // from_chars stops quietly at the first character it cannot use: 12x yields 12 with the
    // pointer left on x, so the end must be compared too. A minus sign or a value beyond 64 bits
    // comes back as an error code.
    if (text.empty() || result.ec != std::errc{} || result.ptr != text.data() + text.size()) {
        return "must be a whole number from 0 to 18446744073709551615, got " + text;
    }
    return {};
}

// The end of --help: every driver command with its arguments, from the table a run uses.
std::string CommandsFooter() {
    // Help is printed before a run has a table, so the same registration fills a temporary one
    // here. The names come from this table, which is why Find needs no null check below.
    CommandTable table;
    HeadlessDriver::RegisterCommands(table);
    std::string footer =
        "Driver commands, one a line (type help in a run; every command and answer is in "
        "docs/driver.md):\n";
    for (const std::string_view name : table.Names()) {
        const CommandEntry* entry = table.Find(name);
        footer += "  " + std::string(name);
        if (!entry->arguments.empty()) {
            footer += " " + std::string(entry->arguments);
        }
        footer += '\n';
    }
    return footer;
}

// CLI11 starts its sentences with a capital; ours follow "longshot: " in lower case.
std::string AfterPrefix(std::string why) {
    // The second letter must be lower case, so a sentence such as "The value" becomes "the value"
    // while a word in capitals or an option like --step keeps its spelling.
    if (why.size() > 1 && std::isupper(static_cast<unsigned char>(why[0])) &&
        std::islower(static_cast<unsigned char>(why[1]))) {
        why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
    }
    return why;
}

}  // namespace

CommandLine CommandLine::Refuse(const std::string& why) {
    return Stop(std::string(kErrorPrefix) + AfterPrefix(why) + "\n" + kHelpHint + "\n",
                kUsageError);
}

// The settings of a stopped command line stay at their defaults; callers look at shouldRun first.
CommandLine CommandLine::Stop(std::string message, int exitStatus) {
    CommandLine stopped;
    stopped.shouldRun_ = false;
    stopped.message_ = std::move(message);
    stopped.exitStatus_ = exitStatus;
    return stopped;
}

// Options bound to a field of settings are written during app.parse. Those bound to local strings
// need a conversion or a check afterwards, and the locals must outlive that call because CLI11
// keeps references to them.
CommandLine CommandLine::Parse(int argc, const char* const* argv) {
    DriverSettings settings;
    CLI::App app{
        "Longshot, a sniper game. Opens its window; headless runs read driver commands, one a "
        "line.",
        "longshot"};
    app.add_flag("--headless", settings.headless,
                 "Run without a window: commands on standard input or --script");
    app.add_flag("--fullscreen", settings.fullscreen, "Open the window full screen");
    app.add_option("--width", settings.windowWidth, "Window width in pixels (default 1280)")
        ->type_name("PIXELS")
        ->check(CLI::Range(1, 16384));
    app.add_option("--height", settings.windowHeight, "Window height in pixels (default 720)")
        ->type_name("PIXELS")
        ->check(CLI::Range(1, 16384));
    app.add_option("--script", settings.scriptPath,
                   "Read commands from FILE instead of standard input")
        ->type_name("FILE");
    app.add_option("--seed", settings.seed, "Seed of the game's randomness (default 1)")
        ->type_name("N")
        ->check(CheckSeed);
    app.add_option("--step", settings.step,
                   "Seconds of real time per frame, more than 0 and at most 1 (default 1/60)")
        ->type_name("SECONDS");
    app.add_flag("--echo", settings.echoCommands,
                 "Print each command as \"> COMMAND\" before its answer");
    app.add_flag("--verbose", settings.verbose,
                 "Show the log's debug lines too (such as the whole saved weapon progress)");
    std::string dataDir;
    app.add_option("--data-dir", dataDir,
                   "Folder of the saved games (default $XDG_DATA_HOME/longshot)")
        ->type_name("DIR");
    std::string resources;
    app.add_option("--resources", resources,
                   "Play with the resources of another folder (for content authors)")
        ->type_name("DIR");
    std::string now;
    app.add_option("--now", now,
                   "Start the wall clock at this local date-time, \"YYYY-MM-DD HH:MM:SS\"")
        ->type_name("DATE-TIME");
    std::vector<std::string> adOverrides;
    app.add_option("--ads", adOverrides,
                   "Override an ads setting, KEY=VALUE (e.g. first.fill=never); repeatable")
        ->type_name("KEY=VALUE");
    std::string firstFill;
    std::string secondFill;
    app.add_option("--first-fill", firstFill,
                   "How the first ad network fills: always, never or a probability 0..1")
        ->type_name("FILL");
    app.add_option("--second-fill", secondFill,
                   "How the second ad network fills: always, never or a probability 0..1")
        ->type_name("FILL");
    app.add_option("--autoplay", settings.autoplay,
                   "Headless: a bot plays N missions from the first incomplete one, saving as a "
                   "player would, one line per mission")
        ->type_name("N")
        ->check(CLI::Range(1, 10000));
    app.add_flag("--check-content", settings.checkContent,
                 "Check every packaged catalogue, language and template, then exit");
    app.footer(CommandsFooter());
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 reports a request for help by throwing as well, with exit code 0. Its exit call
        // then writes the help text into the stream, which becomes the message for standard
        // output.
        if (error.get_exit_code() == 0) {
            std::ostringstream out;
            std::ostringstream err;
            (void)app.exit(error, out, err);
            return Stop(out.str(), 0);
        }
        return Refuse(error.what());
    }
    // Negated so a step that is not a number fails too.
    if (!(settings.step > 0 && settings.step <= kLongestStep)) {
        std::ostringstream text;
        text << "--step: must be more than 0 and at most 1 second, got " << settings.step;
        return Refuse(text.str());
    }
    // The option's own range starts at 1, so a count above 0 means a bot run was asked for. This
    // waits until after the parse because it depends on two other options, which may come in
    // either order.
    if (settings.autoplay > 0 && (!settings.headless || !settings.scriptPath.empty())) {
        return Refuse(
            "--autoplay: plays headless and without a script (add --headless, drop "
            "--script)");
    }
    // An option left out and one given as an empty string look the same here: both take the
    // default folder.
    settings.dataDir =
        dataDir.empty() ? PrefsStore::DefaultDataDir() : std::filesystem::path(dataDir);
    settings.resources = resources;
    if (!now.empty()) {
        // Parse gives an empty optional for text that is not a date-time, and the check below
        // turns that into an error instead of a run on the default clock.
        settings.wallClockStart = LocalTimeText::Parse(now);
        if (!settings.wallClockStart) {
            return Refuse("--now: must be a local date-time \"YYYY-MM-DD HH:MM:SS\", got \"" + now +
                          "\"");
        }
    }
    for (const std::string& pair : adOverrides) {
        // Only the first equals sign splits the pair: a=b=c gives key a and value b=c. The key may
        // not be empty, but the value may be, and is left for the settings to judge.
        const auto equals = pair.find('=');
        if (equals == std::string::npos || equals == 0) {
            return Refuse("--ads: must be KEY=VALUE, got \"" + pair + "\"");
        }
        settings.adOverrides.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
    }
    // The two fill options are shorthands for --ads pairs. They are added after those pairs, so
    // they are applied later than an --ads pair with the same key.
    if (!firstFill.empty()) {
        settings.adOverrides.emplace_back("first.fill", firstFill);
    }
    if (!secondFill.empty()) {
        settings.adOverrides.emplace_back("second.fill", secondFill);
    }
    // Refuse a bad override here, where the player can still fix the command line.
    AdSettings probe;
    // The probe takes the overrides in their final order and is then dropped; the run receives the
    // pairs themselves, not the probe's result.
    for (const auto& [key, value] : settings.adOverrides) {
        if (const Status applied = probe.ApplyOverride(key, value); !applied) {
            return Refuse("ads setting " + key + ": " + applied.why());
        }
    }
    CommandLine parsed;
    parsed.settings_ = std::move(settings);
    return parsed;
}

}  // namespace longshot
