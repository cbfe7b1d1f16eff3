/*
 * Moves records between C++ structs and JSON through their field tables, and checks both
 * directions. Rifle has a field of each kind, while Magazine adds a list of records and a field
 * stored under another path; both hold Upgrade records. Reading starts from the defaults,
 * overwrites what fits and adds one line to the problem list for each value that does not. Writing
 * covers the fields that reading can fill, so the last test can compare a record with its own
 * round trip.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/json/RecordFromJson.h"
#include "platform/json/RecordToJson.h"
#include "platform/reflect/FieldTable.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace longshot {
namespace {

// The values 0 to 2 are what JSON stores, and they also index the names below, so both lists must
// keep the same order.
enum class Sight { Iron, RedDot, Zoom };

// The parameter has no name because its value is not used; its type alone selects the names for
// Sight.
std::span<const std::string_view> EnumNames(Sight) {
    // Static, because the returned span only refers to the array and would dangle if the array
    // ended with the call.
    static constexpr std::string_view names[] = {"Iron", "RedDot", "Zoom"};
    return names;
}

// An empty component that gives Rifle's second reference a type to point to.
class Scope : public Component {
  public:
    static constexpr std::string_view kTypeName = "Scope";
};

// The tests build rows as Upgrade{level, cost}, so the order of the two members matters. A row
// that could not be read shows up as the default Level 1.
struct Upgrade {
    int Level = 1;
    float Cost = 100.0f;

    static const FieldTable& Fields() {
        static constexpr Field fields[] = {MakeField<&Upgrade::Level>("Level"),
                                           MakeField<&Upgrade::Cost>("Cost")};
        static const FieldTable table{fields};
        return table;
    }
};

// One field of every kind, each with a default that no test input spells.
struct Rifle {
    int Damage = 10;
    float Range = 1.5f;
    bool Owned = false;
    std::string Name = "AWM";
    Sight Mount = Sight::Iron;
    glm::vec2 Recoil{0.5f, 1.0f};
    glm::vec3 Offset{0.0f, 1.0f, 0.0f};
    glm::vec4 Tint{1.0f, 1.0f, 1.0f, 1.0f};
    Upgrade Next;
    // Neither container starts empty, so a reader that wrongly cleared or filled one would be
    // noticed.
    std::vector<int> Levels{1, 2};
    std::map<std::string, int> Prices{{"coins", 5}};
    Ref<GameObject> Target;
    Ref<Scope> Attached;

    // A computed value without storage, listed in the table as read-only: reading reports it and
    // writing leaves it out.
    int Dps() const { return Damage * 2; }

    static const FieldTable& Fields() {
        // The order of the entries is the order of the members in written JSON, and the strings
        // are the member names, matched with their case.
        static constexpr Field fields[] = {
            MakeField<&Rifle::Damage>("Damage"),     MakeField<&Rifle::Range>("Range"),
            MakeField<&Rifle::Owned>("Owned"),       MakeField<&Rifle::Name>("Name"),
            MakeField<&Rifle::Mount>("Mount"),       MakeField<&Rifle::Recoil>("Recoil"),
            MakeField<&Rifle::Offset>("Offset"),     MakeField<&Rifle::Tint>("Tint"),
            MakeField<&Rifle::Next>("Next"),         MakeField<&Rifle::Levels>("Levels"),
            MakeField<&Rifle::Prices>("Prices"),     MakeField<&Rifle::Target>("Target"),
            MakeField<&Rifle::Attached>("Attached"), MakeReadOnly<&Rifle::Dps>("Dps"),
        };
        static const FieldTable table{fields};
        return table;
    }
};

// A list of records, and a record kept in JSON under another member than its name.
struct Magazine {
    std::string Label = "mag";
    Upgrade Bonus;
    // One row with Level 5, which differs from Upgrade's own default of 1. This tells an untouched
    // list {5} from a row that was created but not filled {1} and from an emptied list {}.
    std::vector<Upgrade> Rows{Upgrade{5, 50.0f}};

    static const FieldTable& Fields() {
        // The dot in the path separates levels: Bonus is stored as the member "Bonus" of an object
        // "Extra", not as a member of the record itself.
        static constexpr Field fields[] = {
            MakeField<&Magazine::Label>("Label"),
            StoredAt(MakeField<&Magazine::Bonus>("Bonus"), "Extra.Bonus"),
            MakeField<&Magazine::Rows>("Rows"),
        };
        static const FieldTable table{fields};
        return table;
    }
};

// Reduces rows to one number each, so a single comparison checks their count, order and content.
std::vector<int> LevelsOf(const std::vector<Upgrade>& rows) {
    std::vector<int> levels;
    for (const Upgrade& row : rows) {
        levels.push_back(row.Level);
    }
    return levels;
}

JsonNode ParseOrFail(std::string_view text) {
    auto result = JsonNode::Parse(text);
    EXPECT_TRUE(result.ok()) << result.error().message;
    return result.root();
}

// Next is compared member by member. The two references are not covered, so a test that concerns
// them checks them itself, and a field added to Rifle needs a line here to be noticed.
void ExpectDefaults(const Rifle& rifle) {
    const Rifle defaults;
    EXPECT_EQ(rifle.Damage, defaults.Damage);
    EXPECT_EQ(rifle.Range, defaults.Range);
    EXPECT_EQ(rifle.Owned, defaults.Owned);
    EXPECT_EQ(rifle.Name, defaults.Name);
    EXPECT_EQ(rifle.Mount, defaults.Mount);
    EXPECT_EQ(rifle.Recoil, defaults.Recoil);
    EXPECT_EQ(rifle.Offset, defaults.Offset);
    EXPECT_EQ(rifle.Tint, defaults.Tint);
    EXPECT_EQ(rifle.Next.Level, defaults.Next.Level);
    EXPECT_EQ(rifle.Next.Cost, defaults.Next.Cost);
    EXPECT_EQ(rifle.Levels, defaults.Levels);
    EXPECT_EQ(rifle.Prices, defaults.Prices);
}

// Plain and quoted spellings are mixed, even within one vector: the Recoil [0.25, "2"] gives
// (0.25, 2). Mount "2" is the number of Zoom in quotes, not a name.
TEST(RecordFromJsonTest, FillsEveryKindFromPlainAndQuotedValues) {
    std::vector<std::string> problems;
    const auto rifle = RecordFromJson<Rifle>(ParseOrFail(R"({
        "Damage": "35", "Range": 120.5, "Owned": "True", "Name": "Dragunov",
        "Mount": "2", "Recoil": [0.25, "2"], "Offset": ["1", 2, "3.5"],
        "Tint": [1, 0.5, 0, "0.75"], "Next": {"Level": 3, "Cost": "250"}
    })"),
                                             &problems);

    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    EXPECT_EQ(rifle.Damage, 35);
    EXPECT_EQ(rifle.Range, 120.5f);
    EXPECT_TRUE(rifle.Owned);
    EXPECT_EQ(rifle.Name, "Dragunov");
    EXPECT_EQ(rifle.Mount, Sight::Zoom);
    EXPECT_EQ(rifle.Recoil, glm::vec2(0.25f, 2.0f));
    EXPECT_EQ(rifle.Offset, glm::vec3(1.0f, 2.0f, 3.5f));
    EXPECT_EQ(rifle.Tint, glm::vec4(1.0f, 0.5f, 0.0f, 0.75f));
    EXPECT_EQ(rifle.Next.Level, 3);
    EXPECT_EQ(rifle.Next.Cost, 250.0f);
}

// Member names match with their case, so "damage" is an unknown member and leaves Damage at 10.
// The same holds inside Next, and unknown members are not reported.
TEST(RecordFromJsonTest, AbsentMembersKeepDefaultsAndUnknownMembersAreIgnored) {
    std::vector<std::string> problems;
    const auto rifle = RecordFromJson<Rifle>(
        ParseOrFail(R"({"Colour":"red","damage":5,"Next":{"Tier":2}})"), &problems);

    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    ExpectDefaults(rifle);
}

// These kinds are passed over without a report even when the JSON holds a fitting value, such as
// [7,8,9] for Levels.
TEST(RecordFromJsonTest, ListsMapsAndReferencesAreNotFilled) {
    std::vector<std::string> problems;
    const auto rifle = RecordFromJson<Rifle>(
        ParseOrFail(R"({"Levels":[7,8,9],"Prices":{"gems":1},"Target":"Enemy","Attached":"x"})"),
        &problems);

    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    ExpectDefaults(rifle);
    EXPECT_FALSE(rifle.Target);
    EXPECT_FALSE(rifle.Attached);
}

// Numbers outside 0 to 2 and names in the wrong case keep the default Iron. The lookup knows only
// the names in EnumNames, so "Scope" is refused as well.
TEST(RecordFromJsonTest, EnumerationTakesItsIntegerValueWithinRangeOrItsName) {
    const std::vector<std::pair<std::string, Sight>> cases = {
        {R"({"Mount":1})", Sight::RedDot},        {R"({"Mount":"2"})", Sight::Zoom},
        {R"({"Mount":0})", Sight::Iron},          {R"({"Mount":3})", Sight::Iron},
        {R"({"Mount":-1})", Sight::Iron},         {R"({"Mount":"Zoom"})", Sight::Zoom},
        {R"({"Mount":"RedDot"})", Sight::RedDot}, {R"({"Mount":"zoom"})", Sight::Iron},
        {R"({"Mount":"Scope"})", Sight::Iron},
    };
    for (const auto& [json, expected] : cases) {
        EXPECT_EQ(RecordFromJson<Rifle>(ParseOrFail(json)).Mount, expected) << json;
    }
}

// A problem gives the path of the field, then the value as Write would spell it, so the plain
// number 3.5 appears in quotes; arrays are described by their length. A Mount of 7 is a valid int,
// so its message speaks of fit and not of type.
TEST(RecordFromJsonTest, ValuesThatDoNotFitKeepTheDefaultAndAreReported) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"Damage":"abc"})", R"(Damage: "abc" is not a valid int)"},
        {R"({"Damage":3.5})", R"(Damage: "3.5" is not a valid int)"},
        {R"({"Damage":2147483648})", R"(Damage: "2147483648" is not a valid int)"},
        {R"({"Range":"fast"})", R"(Range: "fast" is not a valid float)"},
        {R"({"Owned":1})", R"(Owned: "1" is not a valid bool)"},
        {R"({"Name":null})", "Name: null is not a valid text"},
        {R"({"Name":["a"]})", "Name: an array of 1 is not a valid text"},
        {R"({"Mount":7})", R"(Mount: "7" does not fit)"},
        {R"({"Recoil":[1,2,3]})", "Recoil: an array of 3 is not a valid vec2"},
        {R"({"Offset":[1,"x",3]})", "Offset: an array of 3 is not a valid vec3"},
        {R"({"Tint":"red"})", R"(Tint: "red" is not a valid color)"},
        {R"({"Next":5})", R"(Next: "5" is not an object)"},
        {R"({"Next":{"Level":"high"}})", R"(Next.Level: "high" is not a valid int)"},
        {R"({"Dps":40})", R"(Dps: read-only, "40" ignored)"},
    };
    for (const auto& [json, problem] : cases) {
        std::vector<std::string> problems;
        const auto rifle = RecordFromJson<Rifle>(ParseOrFail(json), &problems);
        // All fields must be at their defaults, which rules out partly filled ones: [1,"x",3] must
        // not leave the 1 in Offset.
        ExpectDefaults(rifle);
        EXPECT_EQ(problems, std::vector<std::string>{problem}) << json;
    }
}

TEST(RecordFromJsonTest, OtherMembersStillFillWhenOneDoesNotFit) {
    std::vector<std::string> problems;
    const auto rifle =
        RecordFromJson<Rifle>(ParseOrFail(R"({"Damage":"x","Range":"2","Name":"M24"})"), &problems);

    EXPECT_EQ(rifle.Damage, 10);
    EXPECT_EQ(rifle.Range, 2.0f);
    EXPECT_EQ(rifle.Name, "M24");
    EXPECT_EQ(problems.size(), 1u);
}

// The quoted 200 letters alone would exceed the limit of 120, so the value has to be cut and the
// dots have to show it.
TEST(RecordFromJsonTest, LongValuesAreShortenedInProblems) {
    std::vector<std::string> problems;
    const std::string text = std::string(200, 'x');
    RecordFromJson<Rifle>(ParseOrFail(R"({"Damage":")" + text + R"("})"), &problems);

    ASSERT_EQ(problems.size(), 1u);
    EXPECT_LT(problems.front().size(), 120u);
    EXPECT_NE(problems.front().find("..."), std::string::npos);
}

// The whole input is refused with a single problem, not with one for each field.
TEST(RecordFromJsonTest, NonObjectFillsNothing) {
    for (const char* json : {"[1,2]", R"("Damage")", "null", "12"}) {
        std::vector<std::string> problems;
        ExpectDefaults(RecordFromJson<Rifle>(ParseOrFail(json), &problems));
        ASSERT_EQ(problems.size(), 1u) << json;
        EXPECT_NE(problems.front().find("is not an object"), std::string::npos) << json;
    }
    // The problem list is optional; without one, a null node still gives a record of defaults.
    ExpectDefaults(RecordFromJson<Rifle>(JsonNode()));
}

// Filling works on the record as it stands: Level goes from 9 to 4, and the unreadable Cost leaves
// the present 100. The table and the record are passed separately and have to belong together.
TEST(RecordFromJsonTest, FillsAnExistingRecordWithoutAProblemList) {
    Upgrade upgrade;
    upgrade.Level = 9;
    FillRecordFromJson(Upgrade::Fields(), &upgrade, ParseOrFail(R"({"Cost":"x","Level":"4"})"));

    EXPECT_EQ(upgrade.Level, 4);
    EXPECT_EQ(upgrade.Cost, 100.0f);
}

// Once the JSON holds a list, it replaces the default row, and each element keeps its index even
// if it cannot be read: [{"Level":2},7,{"Cost":3}] gives levels 2, 1, 1 and one problem, for
// Rows[1]. An empty list empties the field, while a value that is no list leaves the default {5}.
TEST(RecordFromJsonTest, ListsOfRecordsFillEveryElementInItsPlace) {
    struct Case {
        std::string json;
        std::vector<int> levels;
        std::vector<std::string> problems;
    };
    const std::vector<Case> cases = {
        {R"({"Rows":[{"Level":2},{"Level":"3"}]})", {2, 3}, {}},
        {R"({"Rows":[{"Level":2},7,{"Cost":3}]})", {2, 1, 1}, {R"(Rows[1]: "7" is not an object)"}},
        {R"({"Rows":[{"Level":"x"}]})", {1}, {R"(Rows[0].Level: "x" is not a valid int)"}},
        {R"({"Rows":[]})", {}, {}},
        {R"({"Rows":{"Level":2}})", {5}, {"Rows: an object is not a list"}},
        {R"({"Rows":"none"})", {5}, {R"(Rows: "none" is not a list)"}},
        {R"({})", {5}, {}},
    };
    for (const auto& [json, levels, expected] : cases) {
        std::vector<std::string> problems;
        const auto magazine = RecordFromJson<Magazine>(ParseOrFail(json), &problems);
        EXPECT_EQ(LevelsOf(magazine.Rows), levels) << json;
        EXPECT_EQ(problems, expected) << json;
    }
}

// A member under the field's plain name is ignored, even when the path leads nowhere:
// {"Bonus":{"Level":9}} leaves Level at 1. An "Extra" that is a plain 3 has no members, so the
// default stays there too.
TEST(RecordFromJsonTest, AFieldWithAJsonPathIsReadThereOnly) {
    const std::vector<std::pair<std::string, int>> cases = {
        {R"({"Extra":{"Bonus":{"Level":4}}})", 4},
        {R"({"Bonus":{"Level":9}})", 1},
        {R"({"Bonus":{"Level":9},"Extra":{"Bonus":{"Level":4}}})", 4},
        {R"({"Extra":{"Other":{"Level":4}}})", 1},
        {R"({"Extra":3})", 1},
    };
    for (const auto& [json, level] : cases) {
        EXPECT_EQ(RecordFromJson<Magazine>(ParseOrFail(json)).Bonus.Level, level) << json;
    }
}

// With no field around the array, problem paths begin with the index. The last row shows that a
// fault in one member does not spoil the row: Level stays 1 while Cost becomes 7.
TEST(RecordFromJsonTest, AnArrayGivesOneRecordPerElement) {
    std::vector<std::string> problems;
    const auto rows = RecordsFromJson<Upgrade>(
        ParseOrFail(R"([{"Level":2},"x",{"Level":"y","Cost":7}])"), &problems);

    EXPECT_EQ(LevelsOf(rows), (std::vector<int>{2, 1, 1}));
    EXPECT_EQ(rows.at(2).Cost, 7.0f);
    EXPECT_EQ(problems, (std::vector<std::string>{R"([1]: "x" is not an object)",
                                                  R"([2].Level: "y" is not a valid int)"}));

    // Cleared so that the next comparison sees only what the second call reports, which uses the
    // name "list" because there is no field or index to give.
    problems.clear();
    EXPECT_TRUE(RecordsFromJson<Upgrade>(ParseOrFail(R"({"Level":2})"), &problems).empty());
    EXPECT_EQ(problems, std::vector<std::string>{"list: an object is not a list"});
}

// An enumeration is written as its number, so RedDot becomes "1". Bonus appears nested under
// Extra, at the place its field has in the table.
TEST(RecordToJsonTest, WritesWhatTheReaderFillsInTableOrder) {
    Rifle rifle;
    rifle.Name = "M24";
    rifle.Mount = Sight::RedDot;
    // Lists of plain values, maps, references and read-only fields are not written.
    EXPECT_EQ(RecordToJson(rifle).Write(),
              R"({"Damage":"10","Range":"1.5","Owned":"false","Name":"M24","Mount":"1",)"
              R"("Recoil":["0.5","1"],"Offset":["0","1","0"],"Tint":["1","1","1","1"],)"
              R"("Next":{"Level":"1","Cost":"100"}})");

    Magazine magazine;
    magazine.Rows = {Upgrade{2, 20.0f}, Upgrade{3, 30.5f}};
    EXPECT_EQ(RecordToJson(magazine).Write(),
              R"({"Label":"mag","Extra":{"Bonus":{"Level":"1","Cost":"100"}},)"
              R"("Rows":[{"Level":"2","Cost":"20"},{"Level":"3","Cost":"30.5"}]})");
    // An empty list of records is still a list and not null.
    EXPECT_EQ(RecordsToJson(std::vector<Upgrade>{}).Write(), "[]");
}

TEST(RecordToJsonTest, WhatIsWrittenReadsBackToTheSameRecord) {
    Rifle rifle;
    rifle.Damage = -7;
    rifle.Range = 0.1f;
    rifle.Owned = true;
    rifle.Name = "quote \" and \\ slash";
    rifle.Mount = Sight::Zoom;
    // The small exponent here and the large one in Next check that floats of any size keep their
    // exact value as text.
    rifle.Recoil = {1e-7f, -3.25f};
    rifle.Tint = {0.1f, 0.2f, 0.3f, 0.4f};
    rifle.Next = Upgrade{8, 1e30f};
    Magazine magazine;
    // An empty label has to replace the default "mag" on reading; treating it as absent would
    // bring the default back.
    magazine.Label = "";
    magazine.Bonus = Upgrade{-1, 0.5f};
    // The middle row holds only defaults and must still be written, or the third would move up to
    // index 1.
    magazine.Rows = {Upgrade{4, 1.0f}, Upgrade{}, Upgrade{6, 2.5f}};

    std::vector<std::string> problems;
    const auto text = RecordToJson(rifle).Write();
    const auto rifleBack = RecordFromJson<Rifle>(ParseOrFail(text), &problems);
    // The formatted forms stand in for a field-by-field comparison. Fields that are not written do
    // not disturb it, since both records still have their defaults there.
    EXPECT_EQ(FormatRecord(Rifle::Fields(), &rifleBack), FormatRecord(Rifle::Fields(), &rifle))
        << text;
    const auto magazineBack =
        RecordFromJson<Magazine>(ParseOrFail(RecordToJson(magazine).Write()), &problems);
    EXPECT_EQ(magazineBack.Label, "");
    EXPECT_EQ(magazineBack.Bonus.Level, -1);
    EXPECT_EQ(magazineBack.Bonus.Cost, 0.5f);
    EXPECT_EQ(LevelsOf(magazineBack.Rows), (std::vector<int>{4, 1, 6}));
    EXPECT_EQ(magazineBack.Rows[2].Cost, 2.5f);
    // Both reads share the list, so this one check covers the rifle and the magazine.
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

}  // namespace
}  // namespace longshot
