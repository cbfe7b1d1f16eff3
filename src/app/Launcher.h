#pragma once

#include <iosfwd>
#include <string_view>

namespace longshot {

// Exit status when a catalogue the game needs is missing or does not parse.
inline constexpr int kContentError = 3;

// Written to standard error once the game is ready for its first command.
inline constexpr std::string_view kReadyBanner =
    "Longshot is ready: type help for the commands, quit to stop (see docs/driver.md).\n";

// Runs the game as the command line asks and returns the process exit status: 0, 1 when a
// driver command failed (or --check-content found problems), 2 for a bad command line or an
// unreadable script, 3 when a packaged catalogue is missing or does not parse. Commands come
// from the script or from `in`; answers and the content check's report go to `out`, messages
// and the engine's log to `err`.
int Launch(int argc, const char* const* argv, std::istream& in, std::ostream& out,
           std::ostream& err);

}  // namespace longshot
