/*
 * Builds JsonNode trees by hand and from text, then checks what they write, how they answer
 * queries and how handles to them behave. Written text is the main yardstick: numbers and flags go
 * out quoted, so a round trip also relies on the readers taking quoted spellings. A JsonNode acts
 * as a handle to a place in a shared document, while Set and Add store a copy of the node they are
 * given. The query tests cover member order, repeated members and absent places, and the build
 * tests cover handle lifetime, ignored calls and the nesting limit.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/json/JsonNode.h"

namespace longshot {
namespace {

// A failed parse marks the test as failed but does not end it: the caller gets the null root of
// the failed result, and its later checks run against that.
JsonNode ParseOrFail(std::string_view text) {
    auto result = JsonNode::Parse(text);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so compiles
    // only in functions that return void.
    EXPECT_TRUE(result.ok()) << result.error().message;
    return result.root();
}

// Null is the one plain value written without quotes. Members come out in the order they were set,
// and a quote or line break inside a text is escaped.
TEST(JsonNodeWriteTest, SmallTreeWritesNumbersAndFlagsAsQuotedText) {
    JsonNode levels = JsonNode::MakeArray();
    levels.Add(1).Add(-2).Add(0.1f).Add(JsonNode());
    JsonNode root = JsonNode::MakeObject();
    root.Set("Name", "AWM \"Mk2\"\n")
        .Set("Damage", 10)
        .Set("Range", 1.5f)
        .Set("Owned", true)
        .Set("Levels", levels)
        .Set("Upgrades", JsonNode::MakeObject());

    EXPECT_EQ(root.Write(), R"({"Name":"AWM \"Mk2\"\n","Damage":"10","Range":"1.5","Owned":"true",)"
                            R"("Levels":["1","-2","0.1",null],"Upgrades":{}})");
}

// The limit counts bytes of the written form, quotes included, and the three dots come on top of
// it: a limit of 6 gives 9 bytes here. A limit of 5 would keep only the first byte of the accent,
// so 4 bytes and the dots remain.
TEST(JsonNodeWriteTest, WriteShortCutsOnlyBetweenCharacters) {
    // Written, the text is 7 bytes: the quote, "caf", the two bytes of the accent, the quote.
    const JsonNode word("caf\xc3\xa9");
    struct Case {
        std::size_t maxBytes;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {7, "\"caf\xc3\xa9\""},   // fits: nothing appended
        {6, "\"caf\xc3\xa9..."},  // cut after the accent
        {5, "\"caf..."},          // the cut would split the accent, so it moves before it
        {0, "..."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(word.WriteShort(c.maxBytes), c.expected) << "at most " << c.maxBytes;
    }
}

TEST(JsonNodeWriteTest, ValuesReadBackAfterWriteAndParse) {
    // Values that lose digits easily: fractions without an exact binary form, 2^24, where floats
    // stop holding every integer, and both ends of the positive range. The comparison further down
    // is exact, so the writer has to give enough digits for each.
    const std::vector<float> floats = {0.1f,
                                       1.0f / 3.0f,
                                       -2.5e-7f,
                                       16777216.0f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::denorm_min()};
    const std::vector<int> ints = {0, -1, std::numeric_limits<int>::max(),
                                   std::numeric_limits<int>::min()};
    // The length 9 is passed because a plain C string would end at the NUL after "nul". The last
    // text holds UTF-8 sequences of two, three and four bytes.
    const std::vector<std::string> texts = {"", "plain", "tab\tquote\"back\\slash/",
                                            std::string("nul\0bell\x07", 9),
                                            "caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x8e\xaf"};

    JsonNode root = JsonNode::MakeObject();
    JsonNode floatList = JsonNode::MakeArray();
    for (float value : floats) {
        floatList.Add(value);
    }
    JsonNode intList = JsonNode::MakeArray();
    for (int value : ints) {
        intList.Add(value);
    }
    JsonNode textList = JsonNode::MakeArray();
    for (const auto& value : texts) {
        textList.Add(value);
    }
    // The lists are filled before this point because Set copies them; anything added to floatList
    // afterwards would not show up in root.
    root.Set("floats", floatList).Set("ints", intList).Set("texts", textList);
    root.Set("yes", true).Set("no", false);

    // After this step every number and flag in the tree is a quoted text, so the checks below go
    // through the readers' handling of quoted spellings.
    const JsonNode back = ParseOrFail(root.Write());
    for (std::size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(back["floats"][i].AsFloat(), floats[i]) << i;
    }
    for (std::size_t i = 0; i < ints.size(); ++i) {
        EXPECT_EQ(back["ints"][i].AsInt(), ints[i]) << i;
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(back["texts"][i].AsString(), texts[i]) << i;
    }
    EXPECT_EQ(back["yes"].AsBool(), true);
    EXPECT_EQ(back["no"].AsBool(), false);
    // Written once more, the tree is the same text.
    EXPECT_EQ(back.Write(), root.Write());
}

// Numbers are written from their value and not from their source spelling: 3.0 becomes "3" and 1e2
// becomes "100". Only null stays unquoted.
TEST(JsonNodeWriteTest, PlainNumbersFromTextAreWrittenQuoted) {
    EXPECT_EQ(ParseOrFail(R"({"a":[1,-2.5,3.0,1e2,true,"x",null]})").Write(),
              R"({"a":["1","-2.5","3","100","true","x",null]})");
}

// Each faulty byte gets a replacement character of its own: one for ff, two for c0 af and three
// for ed a0 80. The parser refuses invalid UTF-8, so without the replacement the written text
// could not be read back.
TEST(JsonNodeWriteTest, InvalidUtf8InBuiltTextIsWrittenAsReplacement) {
    // The literal is split because b and c are hex digits: written in one piece, "\xffb" would be
    // read as a single escape.
    const JsonNode text(
        std::string("a\xff"
                    "b\xc0\xaf"
                    "c\xed\xa0\x80"));
    const std::string written = text.Write();

    EXPECT_EQ(written,
              "\"a\xef\xbf\xbd"
              "b\xef\xbf\xbd\xef\xbf\xbd"
              "c\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\"");
    EXPECT_TRUE(JsonNode::Parse(written).ok());
}

// JSON has no spelling for infinity or NaN, so such floats become null when the node is built,
// before any writing. A null text pointer ends the same way instead of being read.
TEST(JsonNodeWriteTest, NonFiniteFloatAndNullTextBuildNull) {
    EXPECT_TRUE(JsonNode(std::numeric_limits<float>::infinity()).IsNull());
    EXPECT_TRUE(JsonNode(std::numeric_limits<float>::quiet_NaN()).IsNull());
    EXPECT_TRUE(JsonNode(static_cast<const char*>(nullptr)).IsNull());
    EXPECT_EQ(JsonNode().Write(), "null");
}

// A member holding null is still a member: it counts towards the 6 and Has finds it, though
// IsValue is false for it. Has is therefore the way to tell a null member from an absent one,
// since both read as null.
TEST(JsonNodeQueryTest, KindsOfNodes) {
    const JsonNode root = ParseOrFail(R"({"o":{},"a":[1,2],"t":"x","n":1,"f":false,"z":null})");

    EXPECT_TRUE(root["o"].IsObject());
    EXPECT_TRUE(root["a"].IsArray());
    EXPECT_EQ(root["a"].Count(), 2u);
    EXPECT_EQ(root.Count(), 6u);
    for (const char* key : {"t", "n", "f"}) {
        EXPECT_TRUE(root[key].IsValue()) << key;
        EXPECT_FALSE(root[key].IsNull()) << key;
        EXPECT_EQ(root[key].Count(), 0u) << key;
    }
    EXPECT_TRUE(root["z"].IsNull());
    EXPECT_FALSE(root["z"].IsValue());
    EXPECT_TRUE(root.Has("z"));
    EXPECT_FALSE(root.Has("missing"));
}

// The keys are out of alphabetical order on purpose, so a sorted container underneath would fail
// here. Setting "b" a second time changes its value and leaves it in first place.
TEST(JsonNodeQueryTest, KeysFollowDocumentOrder) {
    const JsonNode root = ParseOrFail(R"({"zeta":1,"alpha":2,"mid":3})");
    EXPECT_EQ(root.Keys(), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(root.Write(), R"({"zeta":"1","alpha":"2","mid":"3"})");

    JsonNode built = JsonNode::MakeObject();
    built.Set("b", 1).Set("a", 2).Set("b", 3);
    EXPECT_EQ(built.Keys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(built["b"].AsInt(), 3);
}

// The parser follows the same rule as Set: the second "a" overwrites the 1 with 3 and does not
// move behind "b".
TEST(JsonNodeQueryTest, RepeatedMemberKeepsFirstPlaceAndLastValue) {
    const JsonNode root = ParseOrFail(R"({"a":1,"b":2,"a":3})");
    EXPECT_EQ(root.Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(root["a"].AsInt(), 3);
}

// Large objects find repeats through an index instead of a scan; the outcome must not change,
// nor may an inner object's members leak into its parent's.
TEST(JsonNodeQueryTest, RepeatedMembersOfLargeObjectsKeepFirstPlaceAndLastValue) {
    // Each generated member ends in a comma, which lets the repeats be appended straight after the
    // 200 keys.
    std::string inner = "{";
    std::vector<std::string> innerKeys;
    for (int i = 0; i < 200; ++i) {
        innerKeys.push_back("key" + std::to_string(i));
        inner += "\"" + innerKeys.back() + "\":" + std::to_string(i) + ",";
    }
    // Repeats the first, the last and a middle key, then adds an "a" that is new here but also
    // exists in the outer object.
    inner += R"("key0":"first again","key199":"last again","key57":"middle again","a":"inner"})";
    // Only "a" adds a key; the three repeats keep the places they already have.
    innerKeys.push_back("a");
    // The outer "a" stands on both sides of the large object, so its repeat has to be recognised
    // after the inner object has closed. The outer "key0" must count as new although the inner
    // object has one too.
    const JsonNode root = ParseOrFail(R"({"a":1,"big":)" + inner + R"(,"a":2,"key0":3})");

    EXPECT_EQ(root.Keys(), (std::vector<std::string>{"a", "big", "key0"}));
    EXPECT_EQ(root["a"].AsInt(), 2);
    EXPECT_EQ(root["key0"].AsInt(), 3);
    const JsonNode big = root["big"];
    EXPECT_EQ(big.Keys(), innerKeys);
    EXPECT_EQ(big["key0"].AsString(), "first again");
    EXPECT_EQ(big["key199"].AsString(), "last again");
    EXPECT_EQ(big["key57"].AsString(), "middle again");
    // A neighbour of the repeated key57 keeps its own value.
    EXPECT_EQ(big["key58"].AsInt(), 58);
    EXPECT_EQ(big["a"].AsString(), "inner");
}

// Lookups can be chained without checks in between: each step from an absent place gives another
// null node. The cases also cover an index one past the end, a key on a list, an index on an
// object, and both on a plain value.
TEST(JsonNodeQueryTest, MissingMembersAndElementsReadAsNull) {
    const JsonNode root = ParseOrFail(R"({"list":[1],"value":5})");
    const std::vector<JsonNode> absent = {
        root["missing"],
        root["missing"]["deeper"][3],
        root["list"][1],
        root["list"]["key"],
        root["value"]["key"],
        root["value"][0],
        root[0],
        JsonNode()["x"],
    };
    for (std::size_t i = 0; i < absent.size(); ++i) {
        EXPECT_TRUE(absent[i].IsNull()) << i;
        EXPECT_EQ(absent[i].Count(), 0u) << i;
        EXPECT_TRUE(absent[i].Keys().empty()) << i;
        EXPECT_FALSE(absent[i].AsInt().has_value()) << i;
        EXPECT_FALSE(absent[i].AsString().has_value()) << i;
        EXPECT_EQ(absent[i].ReadInt(7), 7) << i;
        EXPECT_EQ(absent[i].ReadString("none"), "none") << i;
    }
}

// Changing weapon changes what parsed.root() writes, even though parsed is const: the constness
// covers the result and not the tree it refers to.
TEST(JsonNodeBuildTest, HandlesShareTheirDocument) {
    JsonNode child;
    {
        const auto parsed = JsonNode::Parse(R"({"weapons":[{"Damage":"10"}]})");
        JsonNode weapon = parsed.root()["weapons"][0];
        weapon.Set("Damage", 99).Set("Range", 2.5f);
        EXPECT_EQ(parsed.root().Write(), R"({"weapons":[{"Damage":"99","Range":"2.5"}]})");
        child = weapon["Range"];
    }
    // The handle keeps the document alive after the parse result is gone.
    EXPECT_EQ(child.AsFloat(), 2.5f);
}

// Handles are taken first and the containers grow by 1000 entries afterwards. Handles that pointed
// into storage which moves as it grows would dangle here. The table ends with 1001 members: "k"
// and the 1000 new keys.
TEST(JsonNodeBuildTest, HandlesStayValidWhileTheirParentGrows) {
    JsonNode list = JsonNode::MakeArray();
    list.Add(1).Add(JsonNode::MakeObject());
    const JsonNode first = list[0];
    JsonNode table = list[1];
    table.Set("k", 5);
    const JsonNode k = table["k"];

    for (int i = 0; i < 1000; ++i) {
        list.Add(i);
        table.Set("key" + std::to_string(i), i);
    }

    EXPECT_EQ(first.AsInt(), 1);
    EXPECT_EQ(k.AsInt(), 5);
    EXPECT_EQ(table.Count(), 1001u);
}

// A handle to a member follows the place, so slot reads the new 8. A handle to something inside
// the replaced array stays with the old array and still reads 7.
TEST(JsonNodeBuildTest, ReplacedSubtreeKeepsItsOldValuesForOldHandles) {
    JsonNode root = JsonNode::MakeObject();
    JsonNode inner = JsonNode::MakeArray();
    inner.Add(7);
    root.Set("child", inner);
    const JsonNode slot = root["child"];
    const JsonNode oldElement = slot[0];

    root.Set("child", 8);

    EXPECT_EQ(slot.AsInt(), 8);
    EXPECT_EQ(oldElement.AsInt(), 7);
    EXPECT_EQ(root.Write(), R"({"child":"8"})");
}

TEST(JsonNodeBuildTest, SetAndAddCopyTheValue) {
    JsonNode list = JsonNode::MakeArray();
    list.Add(1);
    // The copy is taken of the list as it was before this call, so the result holds ["1"] once and
    // does not contain itself.
    list.Add(list);
    EXPECT_EQ(list.Write(), R"(["1",["1"]])");

    JsonNode source = JsonNode::MakeObject();
    source.Set("a", 1);
    JsonNode target = JsonNode::MakeObject();
    target.Set("copy", source);
    source.Set("a", 2);
    EXPECT_EQ(target.Write(), R"({"copy":{"a":"1"}})");
}

// Ignored calls still return a node to chain on, so Add runs after a refused Set. A default node
// stays null and does not turn into an object on its first Set.
TEST(JsonNodeBuildTest, SetAndAddOnTheWrongKindAreIgnored) {
    JsonNode value(5);
    value.Set("a", 1).Add(2);
    JsonNode list = JsonNode::MakeArray();
    list.Set("a", 1);
    JsonNode object = JsonNode::MakeObject();
    object.Add(1);
    JsonNode detached;
    detached.Set("a", 1).Add(2);

    EXPECT_EQ(value.Write(), R"("5")");
    EXPECT_EQ(list.Write(), "[]");
    EXPECT_EQ(object.Write(), "{}");
    EXPECT_EQ(detached.Write(), "null");
}

TEST(JsonNodeBuildTest, BuildingStopsAtTheNestingLimit) {
    JsonNode root = JsonNode::MakeArray();
    // Both names refer to the same document, so what is added through innermost appears in root.
    JsonNode innermost = root;
    // The root is level 1, hence the start at 2. After the loop innermost is the array at level
    // kMaxDepth.
    for (int level = 2; level <= JsonNode::kMaxDepth; ++level) {
        innermost.Add(JsonNode::MakeArray());
        innermost = innermost[0];
    }
    // Had an Add in the loop been refused, innermost would be null and the checks below would say
    // nothing about the limit.
    ASSERT_TRUE(innermost.IsArray());

    // Only containers count as levels: another array is refused here, while the plain 5 is still
    // accepted.
    innermost.Add(JsonNode::MakeArray());
    EXPECT_EQ(innermost.Count(), 0u);
    innermost.Add(5);
    EXPECT_EQ(innermost.Count(), 1u);

    // The tree below the top, placed one level down, would reach past the limit too.
    JsonNode second = root[0];
    // With a limit of 256, root[0] spans levels 2 to 256, which is 255 levels. Placed at level 3
    // it would reach 257, so the Add is refused and the count stays 1.
    second.Add(root[0]);
    EXPECT_EQ(second.Count(), 1u);

    // Building and parsing share one limit, so the deepest tree that can be built can also be read
    // back.
    EXPECT_TRUE(JsonNode::Parse(root.Write()).ok());
}

}  // namespace
}  // namespace longshot
