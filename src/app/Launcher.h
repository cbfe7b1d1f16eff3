#pragma once

#include <iosfwd>

namespace longshot {

// Runs the game as the command line asks and returns the process exit status: 0, 1 when a
// driver command failed, 2 for a bad command line or an unreadable script. Commands come from
// the script or from `in`; answers go to `out`, messages and the engine's log to `err`.
int Launch(int argc, const char* const* argv, std::istream& in, std::ostream& out,
           std::ostream& err);

}  // namespace longshot
