/*
 * Calls member functions by name through operation tables and checks the answer each one gives. An
 * answer keeps three things apart: whether the argument suited the operation, whether the
 * operation agreed to run, and what it returned or why it refused. The sample class has an
 * operation for each return form, and a class derived from it shows how a table adds to its base
 * and replaces an entry.
 */
#include "platform/reflect/Operation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace longshot {
namespace {

// A till: operations of every return convention, so each answer form shows.
class Till {
  public:
    int balance = 10;

    void Clear() { balance = 0; }
    int Balance() { return balance; }
    std::string Receipt() { return "balance " + std::to_string(balance); }
    Status Spend(int amount) {
        // Checked before the subtraction, so a refusal leaves the balance as it was. Spending
        // exactly the whole balance is allowed.
        if (amount > balance) {
            return Refusal{"only " + std::to_string(balance) + " left"};
        }
        balance -= amount;
        return Status::Ok();
    }
    Result<float> Share(int people) {
        // Refuses zero as well as negative numbers, which keeps the division below from dividing
        // by zero.
        if (people <= 0) {
            return Refusal{"nobody to share with"};
        }
        return static_cast<float>(balance) / static_cast<float>(people);
    }

    static const OperationTable& Operations() {
        static constexpr Operation operations[] = {
            MakeOperation<&Till::Clear>("Clear"),     MakeOperation<&Till::Balance>("Balance"),
            MakeOperation<&Till::Receipt>("Receipt"), MakeOperation<&Till::Spend>("Spend"),
            MakeOperation<&Till::Share>("Share"),
        };
        static const OperationTable table{operations};
        return table;
    }
};

// A till that renames one operation of its base and adds one.
class Register : public Till {
  public:
    int Drawer() { return 1; }

    static const OperationTable& Operations() {
        // "Receipt" is tied to Drawer on purpose: it returns the number 1 where the base returns
        // text, so the answer reveals which entry was used.
        static constexpr Operation operations[] = {
            MakeOperation<&Register::Drawer>("Drawer"),
            MakeOperation<&Register::Drawer>("Receipt"),
        };
        static const OperationTable table{operations, &Till::Operations};
        return table;
    }
};

struct CallCase {
    const char* operation;
    FieldValue argument;
    // False means the argument could not be turned into what the operation takes. The operation is
    // then not run, so ok is false, the reason is empty and the balance is unchanged.
    bool argumentFit;
    bool ok;
    FieldValue value;
    const char* why;
    int balanceAfter;
};

class OperationCalls : public testing::TestWithParam<CallCase> {};

TEST_P(OperationCalls, AnswerWhatTheOperationReturned) {
    const CallCase& c = GetParam();
    // A new till for each case, so the balance starts at 10 each time.
    Till till;
    const Operation* operation = Till::Operations().Find(c.operation);
    ASSERT_NE(operation, nullptr);
    const OperationAnswer answer = operation->call(&till, c.argument);
    EXPECT_EQ(answer.argumentFit(), c.argumentFit);
    EXPECT_EQ(answer.ok(), c.ok);
    EXPECT_EQ(answer.value(), c.value);
    EXPECT_EQ(answer.why(), c.why);
    EXPECT_EQ(till.balance, c.balanceAfter);
}

// 1 << 40 does not fit an int, and its low 32 bits are all zero: cut down instead of refused, it
// would become Spend(0) and succeed. Sharing 10 among 4 gives 2.5, which a float holds exactly, so
// comparing for equality works.
INSTANTIATE_TEST_SUITE_P(
    Returns, OperationCalls,
    testing::Values(
        CallCase{"Clear", FieldValue{}, true, true, FieldValue{}, "", 0},
        CallCase{"Balance", FieldValue{}, true, true, FieldValue{std::int64_t{10}}, "", 10},
        CallCase{"Receipt", FieldValue{}, true, true, FieldValue{std::string("balance 10")}, "",
                 10},
        CallCase{"Spend", FieldValue{std::int64_t{4}}, true, true, FieldValue{}, "", 6},
        CallCase{"Spend", FieldValue{std::int64_t{11}}, true, false, FieldValue{}, "only 10 left",
                 10},
        CallCase{"Spend", FieldValue{std::string("four")}, false, false, FieldValue{}, "", 10},
        CallCase{"Spend", FieldValue{std::int64_t{1} << 40}, false, false, FieldValue{}, "", 10},
        CallCase{"Share", FieldValue{std::int64_t{4}}, true, true, FieldValue{2.5}, "", 10},
        CallCase{"Share", FieldValue{std::int64_t{0}}, true, false, FieldValue{},
                 "nobody to share with", 10}));

// Status counts as returning nothing, since it tells only success or refusal, while Result<float>
// is declared by the float inside it.
TEST(OperationTable, DeclaresWhatEachOperationTakesAndReturns) {
    const OperationTable& table = Till::Operations();
    const struct {
        const char* name;
        ArgKind takes;
        ArgKind returns;
    } expected[] = {
        {"Clear", ArgKind::None, ArgKind::None},   {"Balance", ArgKind::None, ArgKind::Int},
        {"Receipt", ArgKind::None, ArgKind::Text}, {"Spend", ArgKind::Int, ArgKind::None},
        {"Share", ArgKind::Int, ArgKind::Float},
    };
    for (const auto& e : expected) {
        const Operation* operation = table.Find(e.name);
        ASSERT_NE(operation, nullptr) << e.name;
        EXPECT_EQ(operation->arg, e.takes) << e.name;
        EXPECT_EQ(operation->returns, e.returns) << e.name;
    }
}

TEST(OperationTable, AllListsBaseOperationsFirstAndOwnOnesShadowThem) {
    std::vector<std::string> names;
    for (const Operation* operation : Register::Operations().All()) {
        names.emplace_back(operation->name);
    }
    // The base's "Receipt" is dropped from its old place between Balance and Spend and appears
    // once, among the derived operations in their declared order.
    EXPECT_EQ(names, (std::vector<std::string>{"Clear", "Balance", "Spend", "Share", "Drawer",
                                               "Receipt"}));
    Register till;
    EXPECT_EQ(Register::Operations().Find("Receipt")->call(&till, {}).value(),
              FieldValue{std::int64_t{1}});
}

}  // namespace
}  // namespace longshot
