/*
 * Checks that JsonString turns text into one quoted JSON literal and that JsonStringArray joins
 * such literals with bare commas. A row pairs an input with its exact output, and PrintTo makes a
 * failing row show that output.
 */
#include "app/JsonText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace longshot {
namespace {

struct JsonCase {
    std::string text;
    std::string json;
};

void PrintTo(const JsonCase& json, std::ostream* out) {
    *out << json.json;
}

class JsonStringEscapes : public testing::TestWithParam<JsonCase> {};

TEST_P(JsonStringEscapes, WritesAValidLiteral) {
    EXPECT_EQ(JsonString(GetParam().text), GetParam().json);
}

// The length 7 keeps the NUL and the "end" behind it, which a plain C string would lose. The UTF-8
// bytes in the last row pass through unescaped.
INSTANTIATE_TEST_SUITE_P(Texts, JsonStringEscapes,
                         testing::Values(JsonCase{"plain", R"("plain")"}, JsonCase{"", R"("")"},
                                         JsonCase{"say \"hi\"", R"("say \"hi\"")"},
                                         JsonCase{"C:\\dir", R"("C:\\dir")"},
                                         JsonCase{"a\nb\tc\rd", R"("a\nb\tc\rd")"},
                                         JsonCase{std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
                                         JsonCase{std::string("nul\0end", 7), R"("nul\u0000end")"},
                                         JsonCase{"caf\xc3\xa9", "\"caf\xc3\xa9\""}));

TEST(JsonStringArray, JoinsOnOneLine) {
    EXPECT_EQ(JsonStringArray({}), "[]");
    EXPECT_EQ(JsonStringArray({"a", "b\nc"}), R"(["a","b\nc"])");
}

}  // namespace
}  // namespace longshot
