/*
 * Checks how one line of a driver script is split into a name and arguments, and how those
 * arguments are read as text or numbers. A blank line or a comment gives no command at all, so
 * tests of other lines can use the result directly.
 */
#include "app/DriverCommand.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace longshot {
namespace {

TEST(DriverCommandParse, SkipsBlankLinesAndComments) {
    for (const char* line : {"", "   ", "\t\r", "# a comment", "   # indented comment", "#"}) {
        EXPECT_FALSE(DriverCommand::Parse(line).has_value()) << '"' << line << '"';
    }
}

struct SplitCase {
    const char* line;
    const char* name;
    std::vector<std::string> args;
};

// Prints the line quoted and escaped, so that tabs and carriage returns are visible in a failure.
void PrintTo(const SplitCase& split, std::ostream* out) {
    *out << testing::PrintToString(std::string(split.line));
}

class DriverCommandSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(DriverCommandSplit, SplitsIntoNameAndArguments) {
    const auto command = DriverCommand::Parse(GetParam().line);
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->name(), GetParam().name);
    ASSERT_EQ(command->argCount(), GetParam().args.size());
    for (std::size_t i = 0; i < GetParam().args.size(); ++i) {
        EXPECT_EQ(command->arg(i), GetParam().args[i]);
    }
}

// Runs of spaces and tabs separate words, and a carriage return at the end is dropped. A # starts
// a comment only at the front of a line, so "a#b" stays whole.
INSTANTIATE_TEST_SUITE_P(
    Lines, DriverCommandSplit,
    testing::Values(SplitCase{"scene", "scene", {}}, SplitCase{"tick 1.5", "tick", {"1.5"}},
                    SplitCase{"  find   Title\tText  ", "find", {"Title", "Text"}},
                    SplitCase{"quit\r", "quit", {}},  // scripts saved with CRLF line ends
                    SplitCase{"text a#b", "text", {"a#b"}}));

TEST(DriverCommandParse, KeepsTheTrimmedLineForEcho) {
    // Only the ends are trimmed; the two spaces inside remain.
    EXPECT_EQ(DriverCommand::Parse("  tick  1 \r")->line(), "tick  1");
}

TEST(DriverCommandRest, KeepsInnerSpacesFromTheArgumentOn) {
    const auto command = DriverCommand::Parse("input NameInput  hello   big world  ");
    EXPECT_EQ(command->RestFrom(1), "hello   big world");
    EXPECT_EQ(command->RestFrom(0), "NameInput  hello   big world");
    // The line has four arguments, numbered 0 to 3, so asking from 4 on gives an empty text and
    // not an error.
    EXPECT_EQ(command->RestFrom(4), "");
}

// The same text read three ways; an empty optional means that this reading must refuse it.
struct NumberCase {
    const char* text;
    std::optional<double> number;
    std::optional<float> asFloat;
    std::optional<int> whole;
};

void PrintTo(const NumberCase& number, std::ostream* out) {
    *out << number.text;
}

class DriverCommandNumbers : public testing::TestWithParam<NumberCase> {};

TEST_P(DriverCommandNumbers, ReadsOnlyWhatSpellsANumber) {
    const auto command = DriverCommand::Parse(std::string("cmd ") + GetParam().text);
    // Comparing optionals checks both whether there is a number and which one.
    EXPECT_EQ(command->NumberArg(0), GetParam().number);
    EXPECT_EQ(command->FloatArg(0), GetParam().asFloat);
    EXPECT_EQ(command->IntArg(0), GetParam().whole);
}

// "1e3" is a number but not a whole one, since IntArg takes no exponent. 3000000000 is above the
// 32-bit limit of 2147483647, so only the int reading fails. "1x" shows that a numeric beginning
// is not enough, and "nan" and "inf" are refused although they name floating-point values.
INSTANTIATE_TEST_SUITE_P(
    Texts, DriverCommandNumbers,
    testing::Values(NumberCase{"2", 2.0, 2.0f, 2}, NumberCase{"-7", -7.0, -7.0f, -7},
                    NumberCase{"+3", 3.0, 3.0f, 3}, NumberCase{"0.5", 0.5, 0.5f, std::nullopt},
                    NumberCase{"1e3", 1000.0, 1000.0f, std::nullopt},
                    NumberCase{"1e40", std::nullopt, std::nullopt, std::nullopt},
                    NumberCase{"3000000000", 3e9, 3e9f, std::nullopt},
                    NumberCase{"abc", std::nullopt, std::nullopt, std::nullopt},
                    NumberCase{"1x", std::nullopt, std::nullopt, std::nullopt},
                    NumberCase{"nan", std::nullopt, std::nullopt, std::nullopt},
                    NumberCase{"inf", std::nullopt, std::nullopt, std::nullopt}));

// An index past the last argument reads as no number, the same answer as for text that is not one.
TEST(DriverCommandNumbers, MissingArgumentIsNoNumber) {
    const auto command = DriverCommand::Parse("tick");
    EXPECT_FALSE(command->NumberArg(0).has_value());
    EXPECT_FALSE(command->FloatArg(0).has_value());
    EXPECT_FALSE(command->IntArg(0).has_value());
}

}  // namespace
}  // namespace longshot
