/*
 * Checks how an animator keeps named booleans: values written with SetBool come back through
 * GetBool, and the whole set shows as one reflected, read-only field. The fixture builds a new
 * engine and animator for each test, so no parameter carries over.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/reflect/FieldTable.h"
#include "support/EngineFixture.h"

namespace longshot {
namespace {

class AnimatorTest : public testing::EngineFixture {
  protected:
    Animator& animator = engine.CreateObject("Citizen").AddComponent<Animator>();
};

TEST_F(AnimatorTest, ParametersReadFalseUntilSetAndKeepTheLastValue) {
    EXPECT_FALSE(animator.GetBool("Walk"));
    EXPECT_TRUE(animator.parameters().empty()) << "reading must not create a parameter";

    animator.SetBool("Walk", true);
    animator.SetBool("DeathB", false);
    EXPECT_TRUE(animator.GetBool("Walk"));
    EXPECT_FALSE(animator.GetBool("DeathB"));
    EXPECT_FALSE(animator.GetBool("walk")) << "names are case-sensitive";

    animator.SetBool("Walk", false);
    EXPECT_FALSE(animator.GetBool("Walk"));
    // Two entries: writing Walk again replaced its value, and reading "walk" added nothing.
    EXPECT_EQ(animator.parameters().size(), 2u);
}

TEST_F(AnimatorTest, ParametersFieldReadsAsAMapAndCannotBeWritten) {
    animator.SetBool("Walk", true);
    animator.SetBool("DeathB", false);
    const Field* field = Animator::Fields().Find("parameters");
    ASSERT_NE(field, nullptr);
    // Entries come out in name order, DeathB first, although Walk was set first.
    EXPECT_EQ(FormatField(*field, &animator), "{DeathB: false, Walk: true}");
    EXPECT_FALSE(SetFieldFromText(*field, &animator, "{}").ok());
}

}  // namespace
}  // namespace longshot
