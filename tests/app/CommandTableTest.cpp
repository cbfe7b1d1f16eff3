/*
 * Checks the way from a typed line to a one-line answer: the line is parsed, the table finds the
 * entry by name, checks the argument count against its bounds, and calls its handler. Small
 * handlers with known answers show which entry was reached.
 */
#include "app/CommandTable.h"

#include <gtest/gtest.h>

#include "app/DriverCommand.h"
#include "app/DriverContext.h"
#include "platform/scene/Engine.h"
#include "platform/time/ManualRealClock.h"

namespace longshot {
namespace {

CommandAnswer EchoFirst(DriverContext& /*context*/, const DriverCommand& command) {
    return CommandAnswer::Value(command.arg(0));
}

CommandAnswer SayOther(DriverContext& /*context*/, const DriverCommand& /*command*/) {
    return CommandAnswer::Value("other");
}

class CommandTableTest : public testing::Test {
  protected:
    // The parse result is used unchecked, so the line must hold a command; a blank line or a
    // comment gives none.
    std::string Answer(const char* line) {
        return table.Dispatch(context, *DriverCommand::Parse(line)).Line();
    }

    Engine engine;
    ManualRealClock clock;
    // Built from the engine and the clock, so both must stay declared above it.
    DriverContext context{engine, clock, 0.5};
    CommandTable table;
};

TEST_F(CommandTableTest, DispatchesByNameWithinTheArgumentCount) {
    table.Register({"echo", "WORD [MORE]", 1, 2, &EchoFirst});
    EXPECT_EQ(Answer("echo hi"), "hi");
    EXPECT_EQ(Answer("echo hi there"), "hi");
    EXPECT_EQ(Answer("echo"), "error: usage: echo WORD [MORE]");
    EXPECT_EQ(Answer("echo a b c"), "error: usage: echo WORD [MORE]");
    EXPECT_EQ(Answer("Echo hi"), "error: unknown command \"Echo\"");
}

TEST_F(CommandTableTest, ALaterRegistrationReplacesTheEarlier) {
    table.Register({"say", "WORD", 1, 1, &EchoFirst});
    // The new entry takes no arguments. Had the old minimum of one survived, the bare "say" would
    // get a usage error.
    table.Register({"say", "", 0, 0, &SayOther});
    EXPECT_EQ(Answer("say"), "other");
    EXPECT_EQ(table.Names().size(), 1u);
}

TEST(CommandAnswerLine, KeepsEveryAnswerOnOneLine) {
    EXPECT_EQ(CommandAnswer::Value("two\nlines\r").Line(), "two\\nlines\\r");
    EXPECT_EQ(CommandAnswer::Done().Line(), "ok");
    EXPECT_EQ(CommandAnswer::Done("3 frames").Line(), "ok 3 frames");
    EXPECT_EQ(CommandAnswer::Failed("bad\nthing").Line(), "error: bad\\nthing");
}

}  // namespace
}  // namespace longshot
