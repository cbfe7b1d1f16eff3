/*
 * Reads and writes object fields by name, as text, through the tables that the sample types
 * declare. A dotted path is first resolved to a field and the object that directly holds it; then
 * the value is formatted, or parsed and stored. Refusals come back as messages, so the tests
 * compare exact text for success and failure alike. Other tests cover fields that write through a
 * setter, tables that continue into a base class, and references to scene objects.
 */
#include <gtest/gtest.h>

#include "platform/reflect/FieldTable.h"
#include "platform/scene/Engine.h"
#include "support/EngineFixture.h"

namespace longshot {
namespace {

enum class Kind { Muzzle, Ammo, Body };

// The position of a name is the value of its enumerator, so both lists must keep the same order.
// Writing by number relies on this too: "0" gives Muzzle.
std::span<const std::string_view> EnumNames(Kind) {
    static constexpr std::string_view names[] = {"Muzzle", "Ammo", "Body"};
    return names;
}

struct Stats {
    int Damage = 10;
    float Range = 1.5f;

    static const FieldTable& Fields() {
        static constexpr Field fields[] = {MakeField<&Stats::Damage>("Damage"),
                                           MakeField<&Stats::Range>("Range")};
        static const FieldTable table{fields};
        return table;
    }
};

// Offers one field for each kind of value under test. Base is a record of its own, which a dotted
// path can enter, and Levels is a list, which can be read but not written.
struct Gun {
    std::string Name = "AWM";
    Kind Type = Kind::Ammo;
    bool Purchased = false;
    glm::vec3 Offset{0, 1, 0};
    Stats Base;
    std::vector<int> Levels{1, 2};

    static const FieldTable& Fields() {
        static constexpr Field fields[] = {
            MakeField<&Gun::Name>("Name"),           MakeField<&Gun::Type>("Type"),
            MakeField<&Gun::Purchased>("Purchased"), MakeField<&Gun::Offset>("Offset"),
            MakeField<&Gun::Base>("Base"),           MakeField<&Gun::Levels>("Levels"),
        };
        static const FieldTable table{fields};
        return table;
    }
};

// A property whose write has an effect the driver must trigger.
class Purse : public Component {
  public:
    static constexpr std::string_view kTypeName = "Purse";
    int coins() const { return coins_; }
    void SetCoins(int value) {
        coins_ = value;
        // Counts the calls, so a test can tell a write through the setter from one straight into
        // the member.
        ++writes;
    }
    Ref<GameObject> target;
    int writes = 0;

    static const FieldTable& Fields() {
        // "Coin" is tied to the getter and setter, not to a member, so a write by name has the
        // same side effects as a call in code.
        static constexpr Field fields[] = {
            MakeProperty<&Purse::coins, &Purse::SetCoins>("Coin"),
            MakeField<&Purse::target>("target"),
        };
        static const FieldTable table{fields};
        return table;
    }

  private:
    int coins_ = 0;
};

struct Rich : Purse {
    static constexpr std::string_view kTypeName = "Rich";
    int diamonds = 3;
    static const FieldTable& Fields() {
        static constexpr Field fields[] = {MakeField<&Rich::diamonds>("Diamond")};
        // Lists only the field that Rich adds; the second argument names the base's function,
        // where the lookup goes on for the rest.
        static const FieldTable table{fields, &Purse::Fields};
        return table;
    }
};

// The resolved slot carries its own owner: for "Base.Damage" that is the Stats inside the gun, not
// the gun. Formatting with the original pointer would read the wrong memory.
std::string Get(const FieldTable& table, void* owner, std::string_view path) {
    const auto slot = ResolveFieldPath(table, owner, path);
    return slot ? FormatField(*slot->field, slot->owner) : "error: " + slot.why();
}

// Reads the field again after a successful write, so the returned text shows what was really
// stored and not just what was passed in.
std::string Set(const FieldTable& table, void* owner, std::string_view path,
                std::string_view text) {
    const auto slot = ResolveFieldPath(table, owner, path);
    if (!slot) {
        return "error: " + slot.why();
    }
    const Status written = SetFieldFromText(*slot->field, slot->owner, text);
    return written ? FormatField(*slot->field, slot->owner) : "error: " + written.why();
}

// A path that stops at a record prints the whole record. A path that goes on past a plain value
// fails with a message naming that value's field, while an unknown name is reported by the step
// that failed, "Speed" and not "Base.Speed".
TEST(FieldTableTest, ReadsEveryKindAndDottedPaths) {
    Gun gun;
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"Name", "AWM"},
        {"Type", "Ammo"},
        {"Purchased", "false"},
        {"Offset", "(0, 1, 0)"},
        {"Base.Damage", "10"},
        {"Base.Range", "1.5"},
        {"Base", "{Damage=10, Range=1.5}"},
        {"Levels", "[1, 2]"},
        {"Missing", "error: no field named \"Missing\""},
        {"Name.Length", "error: field \"Name\" has no fields"},
        {"Base.Speed", "error: no field named \"Speed\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Get(Gun::Fields(), &gun, c.path), c.expected) << c.path;
    }
}

// The rows run in order on one gun. 2147483648 is one more than an int can hold, and "12abc" shows
// that trailing characters are not dropped. An enum takes a name or a number, but 7 is beyond its
// three names.
TEST(FieldTableTest, WritesCheckTextAndRange) {
    Gun gun;
    const struct {
        const char* path;
        const char* text;
        const char* expected;
    } cases[] = {
        {"Base.Damage", "25", "25"},
        {"Base.Damage", "2147483648", "error: \"2147483648\" does not fit field \"Damage\""},
        {"Base.Damage", "12abc", "error: \"12abc\" is not a valid int"},
        {"Base.Range", "0.1", "0.1"},
        {"Base.Range", "nan", "error: \"nan\" is not a valid float"},
        {"Type", "Body", "Body"},
        {"Type", "0", "Muzzle"},
        {"Type", "7", "error: \"7\" does not fit field \"Type\""},
        {"Purchased", "true", "true"},
        {"Purchased", "yes", "error: \"yes\" is not a valid bool"},
        {"Offset", "(1, 2.5, -3)", "(1, 2.5, -3)"},
        {"Offset", "1 2", "error: \"1 2\" is not a valid vec3"},
        {"Name", "M24 Mk II", "M24 Mk II"},
        {"Levels", "3", "error: field \"Levels\" is read-only"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Set(Gun::Fields(), &gun, c.path, c.text), c.expected) << c.path << " " << c.text;
    }
    // Two refused writes followed the 25, and neither may have changed it.
    EXPECT_EQ(gun.Base.Damage, 25);
}

TEST(FieldTableTest, WritesGoThroughTheProperty) {
    Purse purse;
    EXPECT_EQ(Set(Purse::Fields(), &purse, "Coin", "250"), "250");
    EXPECT_EQ(purse.coins(), 250);
    // Exactly one call: reading the value back goes through the getter and adds nothing.
    EXPECT_EQ(purse.writes, 1);
}

// "Coin" is missing from the derived table's own list, so writing it works only if the search
// continues into Purse.
TEST(FieldTableTest, DerivedTablesChainToTheirBase) {
    Rich rich;
    EXPECT_EQ(Set(Rich::Fields(), &rich, "Coin", "-5"), "-5");
    EXPECT_EQ(Get(Rich::Fields(), &rich, "Diamond"), "3");
    EXPECT_EQ(rich.coins(), -5);
}

TEST(FieldTableTest, ReferenceFieldsTakeObjects) {
    Engine engine;
    GameObject& holder = engine.CreateObject("Holder");
    auto& purse = holder.AddComponent<Purse>();
    GameObject& target = engine.CreateObject("Target");
    const Field* field = Purse::Fields().Find("target");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->kind, FieldKind::ObjectRef);
    // Sets the value directly instead of from text, since the field takes a pointer to an object.
    EXPECT_TRUE(field->set(&purse, FieldValue{&target}));
    EXPECT_EQ(FormatField(*field, &purse), "Target");
    // An empty value clears the reference, which then prints as "null".
    EXPECT_TRUE(field->set(&purse, FieldValue{}));
    EXPECT_EQ(FormatField(*field, &purse), "null");
}

}  // namespace
}  // namespace longshot
