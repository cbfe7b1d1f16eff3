/*
 * Feeds malformed texts to JsonNode::Parse and checks that each is refused with the exact place
 * and reason of the fault. Most tests are tables of FaultCase rows run through ExpectFault, which
 * also holds the rules common to all errors: a null root, a message that opens with the position,
 * and printable ASCII only. The remaining tests cover number overflow, message length and nesting
 * up to the limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/json/JsonNode.h"

namespace longshot {
namespace {

// The offset counts bytes from 0, while line and column count from 1. Columns count bytes too: an
// accented letter of two bytes moves the column by two.
struct FaultCase {
    std::string text;
    std::size_t offset;
    int line;
    int column;
    std::string reason;  // a part of the message
};

// The fatal check ends only this helper, so the caller's loop goes on with its next case.
void ExpectFault(const FaultCase& c) {
    // Adds the input text to each failure below, which tells the rows of a table apart.
    SCOPED_TRACE(c.text);
    const auto result = JsonNode::Parse(c.text);
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.root().IsNull());
    const auto& error = result.error();
    EXPECT_EQ(error.offset, c.offset);
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.column, c.column);
    const std::string position =
        "line " + std::to_string(c.line) + ", column " + std::to_string(c.column) + ": ";
    EXPECT_TRUE(error.message.starts_with(position)) << error.message;
    EXPECT_NE(error.message.find(c.reason), std::string::npos) << error.message;
    // Safe to log: no raw bytes from the text.
    EXPECT_TRUE(std::all_of(error.message.begin(), error.message.end(), [](char ch) {
        return ch >= 0x20 && ch < 0x7f;
    })) << error.message;
}

// Balanced brackets around nothing: Nested(2) gives "[[]]".
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonParseErrorTest, MalformedTextReportsWhereItWentWrong) {
    const std::vector<FaultCase> cases = {
        {"[1,}", 3, 1, 4, "unexpected '}'"},
        {"", 0, 1, 1, "unexpected end of input"},
        {"   ", 3, 1, 4, "unexpected end of input"},
        {"{\"a\": 1,\n  \"b\" }", 15, 2, 7, "unexpected '}'"},
        {"{\n  \"a\": [1, 2,\n  \"b\": 3\n}", 21, 3, 6, "unexpected ':'"},
        {"[1,\r\n2,,]", 7, 2, 3, "unexpected ','"},
        {"[\"\xc3\xa9\", }", 7, 1, 8, "unexpected '}'"},
        {"{\"a\" 1}", 5, 1, 6, "expected ':'"},
        {"[1] x", 4, 1, 5, "expected end of input"},
        {"tru", 3, 1, 4, "invalid literal"},
        {"\"unterminated", 13, 1, 14, "missing closing quote"},
        {"[\"a\nb\"]", 3, 1, 4, "control character"},
        {"[01]", 2, 1, 3, "unexpected number literal"},
    };
    for (const auto& c : cases) {
        ExpectFault(c);
    }
}

// A NUL byte never belongs in a JSON text; the reader must not stop there and accept the rest
// unseen. The first fault wins: one before the NUL is reported as itself.
TEST(JsonParseErrorTest, NulByteAnywhereIsAnErrorAtItsPosition) {
    using namespace std::string_literals;
    // The s suffix keeps the full length of each literal; as a plain C string it would end at the
    // NUL and the case would test a shorter text. The rows place the NUL before, inside and after
    // the document, in a text and in a key.
    const std::vector<FaultCase> cases = {
        {"{\"a\":1}\0garbage"s, 7, 1, 8, "NUL byte"}, {"\0"s, 0, 1, 1, "NUL byte"},
        {"\0{\"a\":1}"s, 0, 1, 1, "NUL byte"},        {"{\"a\":\n\0 1}"s, 6, 2, 1, "NUL byte"},
        {"[\"a\0b\"]"s, 3, 1, 4, "NUL byte"},         {"{\"k\0\":1}"s, 3, 1, 4, "NUL byte"},
        {"[1,\n2]\n  \0"s, 9, 3, 3, "NUL byte"},      {"[1,}\0"s, 3, 1, 4, "unexpected '}'"},
    };
    for (const auto& c : cases) {
        ExpectFault(c);
    }
}

// The largest double is about 1.8e308, so the number is refused while parsing and does not become
// infinity.
TEST(JsonParseErrorTest, NumberBeyondDoubleRangeIsAnError) {
    const auto result = JsonNode::Parse("[1.5e999]");
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().message.find("number overflow"), std::string::npos)
        << result.error().message;
}

// The missing quote is noticed at the end of the input: 2 bytes of opening plus 100000 letters
// give offset 100002. The message must not carry the whole token.
TEST(JsonParseErrorTest, LongFaultyTokenIsCutShortInTheMessage) {
    const auto result = JsonNode::Parse("[\"" + std::string(100000, 'x'));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().offset, 100002u);
    EXPECT_LT(result.error().message.size(), 300u);
}

// The offset is that of the byte which breaks the sequence, not of its start. c0 and f5 can never
// begin a sequence, so they are reported themselves; ed is a valid start, so the a0 after it is.
// For the escaped half pair it is the closing quote at offset 8, where the second half should
// begin.
TEST(JsonParseErrorTest, InvalidUtf8IsAnErrorAtTheFaultyByte) {
    const std::vector<FaultCase> cases = {
        {"\"ab\xff\"", 3, 1, 4, "UTF-8"},        {"\"\xc0\xaf\"", 1, 1, 2, "UTF-8"},  // overlong
        {"\"\xed\xa0\x80\"", 2, 1, 3, "UTF-8"},                                       // surrogate
        {"\"\xe2\x82\"", 3, 1, 4, "UTF-8"},                                           // cut short
        {"{\"k\xf5\":1}", 3, 1, 4, "UTF-8"},      // beyond U+10FFFF
        {"[\"\\ud800\"]", 8, 1, 9, "surrogate"},  // escaped half pair
        {"\xff", 0, 1, 1, "invalid literal"},
    };
    for (const auto& c : cases) {
        ExpectFault(c);
    }
}

TEST(JsonParseErrorTest, NestingIsAcceptedUpToTheLimit) {
    EXPECT_TRUE(JsonNode::Parse(Nested(JsonNode::kMaxDepth)).ok());

    // One object per level with a plain 1 in the innermost; the 1 adds no level, so the text sits
    // exactly at the limit.
    std::string objects;
    for (int level = 0; level < JsonNode::kMaxDepth; ++level) {
        objects += "{\"a\":";
    }
    objects += "1" + std::string(JsonNode::kMaxDepth, '}');
    EXPECT_TRUE(JsonNode::Parse(objects).ok());
}

TEST(JsonParseErrorTest, NestingBeyondTheLimitIsRefusedAtTheBracketThatGoesTooDeep) {
    const std::size_t limit = JsonNode::kMaxDepth;
    // Brackets inside text do not count.
    const std::string prefix = "[\"[[\\\"{[\",\n";
    const std::vector<FaultCase> cases = {
        {Nested(JsonNode::kMaxDepth + 1), limit, 1, static_cast<int>(limit) + 1,
         "nesting deeper than 256 levels"},
        {std::string(100000, '['), limit, 1, static_cast<int>(limit) + 1,
         "nesting deeper than 256 levels"},
        {std::string(100000, '{'), 1, 1, 2, "expected string literal"},
        {prefix + std::string(limit, '['), prefix.size() + limit - 1, 2, static_cast<int>(limit),
         "nesting deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        ExpectFault(c);
    }
}

}  // namespace
}  // namespace longshot
