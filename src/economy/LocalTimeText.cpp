/*
 * Converts between a local time and fixed-width text. Format splits the time into a date and a
 * time of day and pads each number. Parse first checks length and character classes against
 * kPattern, then reads the numbers at fixed offsets, and last checks their ranges.
 */
#include "economy/LocalTimeText.h"

#include <chrono>
#include <cstddef>

namespace longshot {

namespace {

constexpr std::string_view kPattern = "0000-00-00 00:00:00";

void AppendDigits(std::string& out, long long value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // The sign goes before the padding and outside the width: year -5 becomes "-0005", which makes
    // the text one character longer than kPattern, so Parse refuses it.
    if (value < 0) {
        out += '-';
    }
    if (static_cast<int>(digits.size()) < width) {
        out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    }
    out += digits;
}

// The number written at [from, from + width); the caller has checked they are digits.
int ReadDigits(std::string_view text, std::size_t from, std::size_t width) {
    int value = 0;
    for (std::size_t i = from; i < from + width; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool MatchesPattern(std::string_view text) {
    if (text.size() != kPattern.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '0' in the pattern stands for any digit; every other character must match exactly.
        const bool digitWanted = kPattern[i] == '0';
        const bool isDigit = text[i] >= '0' && text[i] <= '9';
        if (digitWanted ? !isDigit : text[i] != kPattern[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string LocalTimeText::Format(LocalTime time) {
    using namespace std::chrono;
    // Rounding down, not toward zero, keeps the time of day from going negative before 1970: one
    // second before the epoch gives 1969-12-31 and 23:59:59.
    const local_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    std::string text;
    text.reserve(kPattern.size());
    AppendDigits(text, static_cast<int>(date.year()), 4);
    text += '-';
    AppendDigits(text, static_cast<unsigned>(date.month()), 2);
    text += '-';
    AppendDigits(text, static_cast<unsigned>(date.day()), 2);
    text += ' ';
    AppendDigits(text, clock.hours().count(), 2);
    text += ':';
    AppendDigits(text, clock.minutes().count(), 2);
    text += ':';
    AppendDigits(text, clock.seconds().count(), 2);
    return text;
}

std::optional<LocalTime> LocalTimeText::Parse(std::string_view text) {
    using namespace std::chrono;
    if (!MatchesPattern(text)) {
        return std::nullopt;
    }
    const year_month_day date{year{ReadDigits(text, 0, 4)},
                              month{static_cast<unsigned>(ReadDigits(text, 5, 2))},
                              day{static_cast<unsigned>(ReadDigits(text, 8, 2))}};
    const int hour = ReadDigits(text, 11, 2);
    const int minute = ReadDigits(text, 14, 2);
    const int second = ReadDigits(text, 17, 2);
    // The date is checked before it is converted, because the conversion would carry a surplus day
    // over: 2023-02-30 would quietly become 2 March.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    return local_days{date} + hours{hour} + minutes{minute} + seconds{second};
}

}  // namespace longshot
