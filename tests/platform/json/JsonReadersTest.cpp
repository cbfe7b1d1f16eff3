/*
 * Checks which JSON values read as int, float, bool and text. Each test parses a table of small
 * documents and compares the optional that the As reader returns, where an empty optional means
 * that the value does not read as that type. The last test covers the Read variants, which turn
 * that empty result into the caller's default.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonNode.h"

namespace longshot {
namespace {

// Comparing whole optionals keeps a value such as 0 or false apart from a value that did not read.
template <typename T>
struct ReaderCase {
    std::string json;
    std::optional<T> expected;
};

// The text is part of the failure message because the tables send many documents through here.
JsonNode ParseOrFail(std::string_view text) {
    auto result = JsonNode::Parse(text);
    EXPECT_TRUE(result.ok()) << text << ": " << result.error().message;
    return result.root();
}

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// A number reads as int when its value is whole and in range, whatever its spelling: 3.0 gives 3
// and 1e3 gives 1000. Nothing is rounded, clamped or wrapped, so 3.5 and 2147483648 give no value.
// A quoted number has to fill the whole text, without spaces or trailing letters.
TEST(JsonReadersTest, AsIntAcceptsIntegersAndTheirQuotedSpelling) {
    // The large cases pass different widths: one above int, the largest unsigned 64-bit value, a
    // quoted number beyond 64 bits, and 1e300, which only a floating-point type can hold.
    const std::vector<ReaderCase<int>> cases = {
        {"42", 42},
        {R"("42")", 42},
        {R"("-7")", -7},
        {"3.0", 3},
        {R"("3.0")", 3},
        {"1e3", 1000},
        {"3.5", std::nullopt},
        {R"("3.5")", std::nullopt},
        {"2147483647", kIntMax},
        {"-2147483648", kIntMin},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {R"("2147483648")", std::nullopt},
        {"18446744073709551615", std::nullopt},
        {R"("99999999999999999999")", std::nullopt},
        {"1e300", std::nullopt},
        {R"("abc")", std::nullopt},
        {R"(" 42")", std::nullopt},
        {R"("42abc")", std::nullopt},
        {R"("")", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"[1]", std::nullopt},
        {R"({"a":1})", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseOrFail(c.json).AsInt(), c.expected) << c.json;
    }
}

// 1e39 is a valid double but lies above the float maximum of about 3.4e38; it gives no value
// rather than infinity. The spellings "nan" and "inf", which common number parsers accept, are
// refused as well.
TEST(JsonReadersTest, AsFloatAcceptsNumbersAndTheirQuotedSpelling) {
    const std::vector<ReaderCase<float>> cases = {
        {"1.5", 1.5f},
        {R"("1.5")", 1.5f},
        {R"("-0.25")", -0.25f},
        {"2", 2.0f},
        {R"("2")", 2.0f},
        {"0.1", 0.1f},
        {R"("0.1")", 0.1f},
        {R"("3.4028235e38")", std::numeric_limits<float>::max()},
        {"1e39", std::nullopt},
        {R"("1e39")", std::nullopt},
        {R"("nan")", std::nullopt},
        {R"("inf")", std::nullopt},
        {R"("-infinity")", std::nullopt},
        {R"("1.5x")", std::nullopt},
        {R"("abc")", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"[1.5]", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseOrFail(c.json).AsFloat(), c.expected) << c.json;
    }
}

// Case is ignored but the word must match in full, so neither "tru" nor "truex" reads. Numbers are
// not flags: 1 gives no value, plain or quoted.
TEST(JsonReadersTest, AsBoolAcceptsFlagsAndTheirSpellingInAnyCase) {
    const std::vector<ReaderCase<bool>> cases = {
        {"true", true},
        {"false", false},
        {R"("true")", true},
        {R"("false")", false},
        {R"("True")", true},
        {R"("FALSE")", false},
        {R"("yes")", std::nullopt},
        {R"("truex")", std::nullopt},
        {R"("tru")", std::nullopt},
        {"1", std::nullopt},
        {R"("1")", std::nullopt},
        {"null", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseOrFail(c.json).AsBool(), c.expected) << c.json;
    }
}

// Null gives no value rather than the text "null", and numbers come out in the form Write uses, so
// 1e2 reads as "100".
TEST(JsonReadersTest, AsStringGivesTextAndTheTextFormOfNumbersAndFlags) {
    const std::vector<ReaderCase<std::string>> cases = {
        {R"("abc")", "abc"},  {R"("")", ""},          {R"("a\"b\u00e9")", "a\"b\xc3\xa9"},
        {"10", "10"},         {"-3", "-3"},           {"1.5", "1.5"},
        {"0.1", "0.1"},       {"1e2", "100"},         {"true", "true"},
        {"false", "false"},   {"null", std::nullopt}, {"[]", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseOrFail(c.json).AsString(), c.expected) << c.json;
    }
}

// Each default differs from the stored value, so a fallback cannot pass for a successful read.
TEST(JsonReadersTest, ReadFallsBackToTheDefaultOnlyWhenTheValueDoesNotRead) {
    const JsonNode root = ParseOrFail(R"({"n":"12","f":"0.5","b":"True","t":7,"bad":"x"})");

    EXPECT_EQ(root["n"].ReadInt(-1), 12);
    EXPECT_EQ(root["f"].ReadFloat(-1.0f), 0.5f);
    EXPECT_EQ(root["b"].ReadBool(false), true);
    EXPECT_EQ(root["t"].ReadString("none"), "7");

    // "bad" exists but fits none of these types; a present value that does not read falls back
    // just as an absent one does.
    EXPECT_EQ(root["bad"].ReadInt(-1), -1);
    EXPECT_EQ(root["bad"].ReadFloat(-1.0f), -1.0f);
    EXPECT_EQ(root["bad"].ReadBool(true), true);
    EXPECT_EQ(root["missing"].ReadString("none"), "none");
}

}  // namespace
}  // namespace longshot
