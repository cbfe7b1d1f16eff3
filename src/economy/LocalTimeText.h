#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/time/WallClock.h"

namespace longshot {

// The saved form of a local date-time: "YYYY-MM-DD HH:MM:SS", 24-hour, zero-padded. It is the
// same on every device and in every language, so a saved time always reads back.
class LocalTimeText {
  public:
    LocalTimeText() = delete;

    // Years outside 0..9999 have no such form; their text is one that Parse refuses.
    static std::string Format(LocalTime time);
    // Exactly that form and a real calendar date and clock time; anything else is nothing.
    static std::optional<LocalTime> Parse(std::string_view text);
};

}  // namespace longshot
