#pragma once

#include <cstddef>
#include <limits>
#include <string_view>

#include "app/CommandAnswer.h"

namespace longshot {

class DriverCommand;
class DriverContext;

// One driver command: its name, how it is spelled, how many arguments it takes, the function
// that carries it out and what it does in a few words (for help). The handler only runs with
// an argument count in range.
struct CommandEntry {
    // For commands whose last argument is the rest of the line.
    static constexpr std::size_t kRestOfLine = std::numeric_limits<std::size_t>::max();

    using Handler = CommandAnswer (*)(DriverContext& context, const DriverCommand& command);

    std::string_view name;
    std::string_view arguments;  // as shown in usage errors, e.g. "NAME SECONDS"
    std::size_t minArgs;
    std::size_t maxArgs;
    Handler handle;
    std::string_view summary = {};
};

}  // namespace longshot
