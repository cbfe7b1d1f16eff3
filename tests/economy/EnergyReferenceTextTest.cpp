/*
 * Checks the text form in which a local time is saved: Format writes it and Parse reads it back or
 * returns nullopt. The round trip covers ordinary dates and the edges of the four-digit years, the
 * refusals cover deviations in shape and impossible dates, and the last case covers years that the
 * form cannot hold.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "economy/LocalTimeText.h"

namespace longshot {
namespace {

using namespace std::chrono;

LocalTime Make(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    // The parts are combined without a validity check, so callers have to pass a date that exists.
    return local_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

TEST(EnergyReferenceTextTest, WritesAFixedFormAndReadsItBack) {
    const struct {
        LocalTime time;
        const char* text;
    } cases[] = {
        {Make(2026, 3, 14, 9, 0, 0), "2026-03-14 09:00:00"},
        {Make(2026, 12, 31, 23, 59, 59), "2026-12-31 23:59:59"},
        {Make(2024, 2, 29, 13, 5, 7), "2024-02-29 13:05:07"},
        {Make(1999, 1, 1, 0, 0, 0), "1999-01-01 00:00:00"},
        {Make(0, 1, 1, 0, 0, 1), "0000-01-01 00:00:01"},
        {Make(9999, 12, 31, 23, 59, 59), "9999-12-31 23:59:59"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalTimeText::Format(c.time), c.text);
        // Both directions are compared with the literal text, so a matching error in Format and
        // Parse could not cancel out.
        EXPECT_EQ(LocalTimeText::Parse(c.text), std::optional<LocalTime>(c.time)) << c.text;
    }
}

TEST(EnergyReferenceTextTest, ReadsNothingButThatForm) {
    // Among these, "+026-03-14 09:00:00" has the right length and separators, so only a check that
    // each place holds a digit refuses it.
    const char* refused[] = {
        "",
        "nope",
        "2026-03-14",
        "2026-03-14 09:00",
        "2026-03-14T09:00:00",
        "2026/03/14 09:00:00",
        "14.03.2026 09:00:00",
        "3/14/2026 9:00:00 AM",
        "2026-3-14 09:00:00",
        "2026-03-14 9:00:00",
        " 2026-03-14 09:00:00",
        "2026-03-14 09:00:00 ",
        "2026-03-14 09:00:00Z",
        "+026-03-14 09:00:00",
        "2026-03-14 09:0a:00",
        "2026-00-14 09:00:00",
        "2026-13-14 09:00:00",
        "2026-03-00 09:00:00",
        "2026-02-29 09:00:00",  // not a leap year
        "2026-04-31 09:00:00",
        "2026-03-14 24:00:00",
        "2026-03-14 09:60:00",
        "2026-03-14 09:00:60",
    };
    for (const char* text : refused) {
        EXPECT_EQ(LocalTimeText::Parse(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(EnergyReferenceTextTest, YearsWithoutTheFormAreWrittenSoTheyReadAsNothing) {
    // Year 10000 needs a fifth digit and year -1 a sign. Format still returns a text for them, and
    // Parse has to refuse it rather than yield a different date.
    for (LocalTime time : {Make(10000, 1, 1, 0, 0, 0), Make(-1, 6, 1, 12, 0, 0)}) {
        EXPECT_EQ(LocalTimeText::Parse(LocalTimeText::Format(time)), std::nullopt)
            << LocalTimeText::Format(time);
    }
}

}  // namespace
}  // namespace longshot
