/*
 * Checks how described fields that hold containers turn into text. Asked for directly, a list or
 * map is written out element by element up to a bound of eight; a list inside an element, or in a
 * record printed whole, shrinks to its size. The sample structs describe themselves through a
 * static Fields() function, and a field found there is paired with an object's address to print
 * it. The last test does the same for a field with no data member behind it, which works through
 * static functions over a separate store.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/reflect/FieldTable.h"
#include "platform/reflect/HolderField.h"

namespace longshot {
namespace {

enum class Slot { Head, Hand };

// The names are listed in enumerator order, so a value serves as its index; a new enumerator needs
// its name in the same position. The argument itself is not read, its type alone selects this
// overload.
std::span<const std::string_view> EnumNames(Slot) {
    static constexpr std::string_view names[] = {"Head", "Hand"};
    return names;
}

struct Item {
    std::string Name;
    std::vector<int> Charges = {};

    static const FieldTable& Fields() {
        static constexpr Field fields[] = {MakeField<&Item::Name>("Name"),
                                           MakeField<&Item::Charges>("Charges")};
        static const FieldTable table{fields};
        return table;
    }
};

// Holds one container of each shape to print. Items and Rows have lists inside their elements,
// which is where the short size form applies.
struct Bag {
    std::vector<int> Counts = {};
    std::vector<std::string> Words = {};
    std::vector<Item> Items = {};
    std::map<Slot, float> Weights = {};
    std::map<std::string, std::vector<int>> Rows = {};

    static const FieldTable& Fields() {
        static constexpr Field fields[] = {
            MakeField<&Bag::Counts>("Counts"), MakeField<&Bag::Words>("Words"),
            MakeField<&Bag::Items>("Items"),   MakeField<&Bag::Weights>("Weights"),
            MakeField<&Bag::Rows>("Rows"),
        };
        static const FieldTable table{fields};
        return table;
    }
};

std::string Read(const Bag& bag, std::string_view name) {
    // The result of Find is dereferenced directly, so the name must be one that Bag declares.
    return FormatField(*Bag::Fields().Find(name), &bag);
}

struct ElementsCase {
    const char* name;
    Bag bag;
    const char* field;
    const char* text;
};

// GoogleTest finds this overload by its name and uses it to show the parameter. Without it, the
// raw bytes of the struct would be printed.
void PrintTo(const ElementsCase& c, std::ostream* out) {
    *out << c.name;
}

class FieldElements : public testing::TestWithParam<ElementsCase> {};

TEST_P(FieldElements, PrintUpToTheBoundThenHowManyMore) {
    EXPECT_EQ(Read(GetParam().bag, GetParam().field), GetParam().text);
}

// Ten counts print the first eight and "… 2 more", while exactly eight print with no tail. The
// enum map is filled Hand first but prints Head first, because std::map orders its keys by
// enumerator value.
INSTANTIATE_TEST_SUITE_P(
    Containers, FieldElements,
    testing::Values(ElementsCase{"Empty", Bag{}, "Counts", "[]"},
                    ElementsCase{"Short", Bag{.Counts = {4, -1}}, "Counts", "[4, -1]"},
                    ElementsCase{"ExactlyTheBound", Bag{.Counts = {1, 2, 3, 4, 5, 6, 7, 8}},
                                 "Counts", "[1, 2, 3, 4, 5, 6, 7, 8]"},
                    ElementsCase{"OverTheBound", Bag{.Counts = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                                 "Counts", "[1, 2, 3, 4, 5, 6, 7, 8, … 2 more]"},
                    ElementsCase{"Texts", Bag{.Words = {"a b", ""}}, "Words", "[a b, ]"},
                    // Lists inside elements print their size, so one answer stays one short line.
                    ElementsCase{"Records", Bag{.Items = {{"Rope", {1, 2, 3}}}}, "Items",
                                 "[{Name=Rope, Charges=3}]"},
                    ElementsCase{"EnumKeys", Bag{.Weights = {{Slot::Hand, 0.5f}, {Slot::Head, 2}}},
                                 "Weights", "{Head: 2, Hand: 0.5}"},
                    ElementsCase{"NestedLists", Bag{.Rows = {{"x", {1, 2}}, {"y", {}}}}, "Rows",
                                 "{x: 2, y: 0}"}));

TEST(FieldElements, ARecordPrintsItsListsAsTheirSize) {
    const Bag bag{.Counts = {1, 2, 3}};
    const Field field = MakeField<&Bag::Counts>("Counts");
    // Read as a value, the list is only its element count, as a 64-bit integer.
    EXPECT_EQ(field.get(&bag), FieldValue{std::int64_t{3}});
    const Item rope{"Rope", {7, 8}};
    EXPECT_EQ(FormatRecord(Item::Fields(), &rope), "{Name=Rope, Charges=2}");
}

// A store of values kept elsewhere, read and written only through static functions.
struct Ledger {
    std::map<std::string, int> values;
};

struct Accounts {
    static int Gold(const Ledger& ledger) {
        // Looks the key up without inserting it, as the ledger is const; a missing entry reads as
        // 0.
        const auto found = ledger.values.find("gold");
        return found != ledger.values.end() ? found->second : 0;
    }
    static void SetGold(Ledger& ledger, int value) { ledger.values["gold"] = value; }
};

TEST(HolderField, ReadsAndWritesThroughTheStaticFunctions) {
    constexpr Field field = MakeHolderProperty<&Accounts::Gold, &Accounts::SetGold>("Gold");
    Ledger ledger;
    EXPECT_EQ(field.kind, FieldKind::Int);
    EXPECT_EQ(FormatField(field, &ledger), "0");
    EXPECT_TRUE(SetFieldFromText(field, &ledger, "40").ok());
    EXPECT_EQ(ledger.values.at("gold"), 40);
    // 3000000000 is above the largest 32-bit int, 2147483647. The write is refused and the 40
    // stored before stays.
    EXPECT_FALSE(SetFieldFromText(field, &ledger, "3000000000").ok());
    EXPECT_EQ(FormatField(field, &ledger), "40");
}

}  // namespace
}  // namespace longshot
