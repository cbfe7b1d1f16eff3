#pragma once

#include <cstddef>
#include <string_view>

namespace longshot {

// Which event names the analytics service records: 1 to 120 characters of ASCII letters,
// digits, '_', '/', '-' and '.', starting with a letter. Everything the game sends fits
// ("Levels/0/1/2_Completed"); spaces, quotes and control characters never reach the file.
class EventNameRule {
  public:
    static constexpr std::size_t kMaxLength = 120;
    static constexpr std::string_view kDescription =
        "1 to 120 letters, digits, '_', '/', '-' or '.', starting with a letter";

    static bool IsValid(std::string_view name);
};

}  // namespace longshot
