#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/json/RecordFromJson.h"
#include "platform/reflect/FieldTable.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace longshot {
namespace {

enum class Sight { Iron, RedDot, Zoom };

std::span<const std::string_view> EnumNames(Sight) {
    static constexpr std::string_view names[] = {"Iron", "RedDot", "Zoom"};
    return names;
}

class Scope : public Component {
  public:
    static constexpr std::string_view kTypeName = "Scope";
};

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
    std::vector<int> Levels{1, 2};
    std::map<std::string, int> Prices{{"coins", 5}};
    Ref<GameObject> Target;
    Ref<Scope> Attached;

    int Dps() const { return Damage * 2; }

    static const FieldTable& Fields() {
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

JsonNode ParseOrFail(std::string_view text) {
    auto result = JsonNode::Parse(text);
    EXPECT_TRUE(result.ok()) << result.error().message;
    return result.root();
}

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

TEST(RecordFromJsonTest, AbsentMembersKeepDefaultsAndUnknownMembersAreIgnored) {
    std::vector<std::string> problems;
    const auto rifle = RecordFromJson<Rifle>(
        ParseOrFail(R"({"Colour":"red","damage":5,"Next":{"Tier":2}})"), &problems);

    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    ExpectDefaults(rifle);
}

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

TEST(RecordFromJsonTest, EnumerationTakesItsIntegerValueWithinRange) {
    const std::vector<std::pair<std::string, Sight>> cases = {
        {R"({"Mount":1})", Sight::RedDot}, {R"({"Mount":"2"})", Sight::Zoom},
        {R"({"Mount":0})", Sight::Iron},   {R"({"Mount":3})", Sight::Iron},
        {R"({"Mount":-1})", Sight::Iron},  {R"({"Mount":"Zoom"})", Sight::Iron},
    };
    for (const auto& [json, expected] : cases) {
        EXPECT_EQ(RecordFromJson<Rifle>(ParseOrFail(json)).Mount, expected) << json;
    }
}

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

TEST(RecordFromJsonTest, LongValuesAreShortenedInProblems) {
    std::vector<std::string> problems;
    const std::string text = std::string(200, 'x');
    RecordFromJson<Rifle>(ParseOrFail(R"({"Damage":")" + text + R"("})"), &problems);

    ASSERT_EQ(problems.size(), 1u);
    EXPECT_LT(problems.front().size(), 120u);
    EXPECT_NE(problems.front().find("..."), std::string::npos);
}

TEST(RecordFromJsonTest, NonObjectFillsNothing) {
    for (const char* json : {"[1,2]", R"("Damage")", "null", "12"}) {
        std::vector<std::string> problems;
        ExpectDefaults(RecordFromJson<Rifle>(ParseOrFail(json), &problems));
        ASSERT_EQ(problems.size(), 1u) << json;
        EXPECT_NE(problems.front().find("is not an object"), std::string::npos) << json;
    }
    ExpectDefaults(RecordFromJson<Rifle>(JsonNode()));
}

TEST(RecordFromJsonTest, FillsAnExistingRecordWithoutAProblemList) {
    Upgrade upgrade;
    upgrade.Level = 9;
    FillRecordFromJson(Upgrade::Fields(), &upgrade, ParseOrFail(R"({"Cost":"x","Level":"4"})"));

    EXPECT_EQ(upgrade.Level, 4);
    EXPECT_EQ(upgrade.Cost, 100.0f);
}

}  // namespace
}  // namespace longshot
